#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Walks the chunk tree of a RIFF file as a test sees it: every 'RIFF' and 'LIST' is opened,
// every other chunk kept as a leaf with its data's place.
struct RiffChunk {
  std::string id;        // four characters
  std::string formType;  // of a 'RIFF' or 'LIST'; empty otherwise
  std::uint64_t offset = 0;  // of the chunk header
  std::uint32_t size = 0;    // the size field
  std::vector<RiffChunk> children;

  std::uint64_t dataOffset() const { return offset + 8; }
  // The first child with this id (or form type, for lists); null when there is none.
  const RiffChunk* find(const std::string& idOrForm) const;
  std::vector<const RiffChunk*> all(const std::string& id) const;
};

// The top-level chunks of the bytes. False and a reason when a size runs past its parent.
bool readRiff(const std::vector<std::uint8_t>& bytes, std::vector<RiffChunk>* top,
              std::string* err);
// The same for a file that may go on past its last whole 'RIFF' (a file cut off while being
// written): the top-level chunks end there, and `tail` says how many bytes follow.
bool readRiffWithTail(const std::vector<std::uint8_t>& bytes, std::vector<RiffChunk>* top,
                      std::uint64_t* tail, std::string* err);

std::uint16_t le16At(const std::vector<std::uint8_t>& bytes, std::uint64_t offset);
std::uint32_t le32At(const std::vector<std::uint8_t>& bytes, std::uint64_t offset);
std::uint64_t le64At(const std::vector<std::uint8_t>& bytes, std::uint64_t offset);
std::string fourccAt(const std::vector<std::uint8_t>& bytes, std::uint64_t offset);
