#pragma once
#include <optional>
#include <string>

#include "convert/failure.h"
#include "render/one_pass_fallback.h"

// How a conversion run ended: what the run reports to its front-end, which words it, and
// returns, for what comes after the run (the command line's exit status).
struct RunOutcome {
  enum class Kind {
    Finished,   // the input was read to its end and every frame is in the closed file
    Stopped,    // Stop ended the run; the closed file holds the frames written so far
    Failed,     // a file could not be read or written; `failure` and `reason` say which and why
    Cancelled,  // the user chose no files; nothing was created
  };
  Kind kind = Kind::Finished;
  Failure failure = Failure::None;
  std::string reason;  // the technical cause of a failure, e.g. a path and the system's error
  // Once frames were drawn: from which frame on, and why, they were drawn in one pass instead
  // of incrementally (slower, the same pixels); none when every frame was drawn incrementally.
  std::optional<OnePassFallback> onePass{};
  // Once the video's file was closed: the frames a player finds in it.
  long long framesInFile = 0;

  static RunOutcome finished() { return {Kind::Finished, Failure::None, {}}; }
  static RunOutcome stopped() { return {Kind::Stopped, Failure::None, {}}; }
  static RunOutcome failed(Failure failure, std::string reason) {
    return {Kind::Failed, failure, std::move(reason)};
  }
  static RunOutcome cancelled() { return {Kind::Cancelled, Failure::None, {}}; }

  bool operator==(const RunOutcome&) const = default;
};
