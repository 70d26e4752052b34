// Reads an AVI file through Windows' own AVI reader (AVIFile), as Windows programs and
// editors built on Video for Windows do, and writes every frame's bytes, as the reader hands
// them out, one after another into a file.
// Usage: avi_read_back IN.avi OUT.raw [IN.avi OUT.raw ...]
// Prints "FRAMES WIDTH HEIGHT BITS" for each file and exits 0, or names the step that failed
// and exits 1.
#include <windows.h>
#include <vfw.h>

#include <cstdio>
#include <vector>

namespace {

int failed(const char* step, HRESULT result) {
  std::fprintf(stderr, "avi_read_back: %s failed: 0x%08lx\n", step, static_cast<unsigned long>(result));
  return 1;
}

int readBack(PAVISTREAM stream, FILE* out) {
  AVISTREAMINFOW info{};
  if (HRESULT r = AVIStreamInfoW(stream, &info, sizeof info); r != 0)
    return failed("AVIStreamInfo", r);
  BITMAPINFOHEADER format{};
  LONG formatSize = sizeof format;
  if (HRESULT r = AVIStreamReadFormat(stream, 0, &format, &formatSize); r != 0)
    return failed("AVIStreamReadFormat", r);
  std::vector<unsigned char> frame(format.biSizeImage);
  for (LONG i = 0; i < LONG(info.dwLength); ++i) {
    LONG bytes = 0, samples = 0;
    if (HRESULT r = AVIStreamRead(stream, i, 1, frame.data(), LONG(frame.size()), &bytes, &samples);
        r != 0)
      return failed("AVIStreamRead", r);
    if (bytes != LONG(frame.size()) || samples != 1) return failed("AVIStreamRead size", bytes);
    if (std::fwrite(frame.data(), 1, frame.size(), out) != frame.size())
      return failed("writing the frames", 0);
  }
  std::printf("%lu %ld %ld %d\n", info.dwLength, format.biWidth, format.biHeight,
              format.biBitCount);
  return 0;
}

// One file read back into `raw`; 0, or 1 having named the step that failed.
int readFile(const wchar_t* avi, const wchar_t* raw) {
  PAVIFILE file = nullptr;
  if (HRESULT r = AVIFileOpenW(&file, avi, OF_READ, nullptr); r != 0)
    return failed("AVIFileOpen", r);
  int status;
  PAVISTREAM stream = nullptr;
  if (HRESULT r = AVIFileGetStream(file, &stream, streamtypeVIDEO, 0); r != 0) {
    status = failed("AVIFileGetStream", r);
  } else {
    FILE* out = _wfopen(raw, L"wb");
    status = out ? readBack(stream, out) : failed("creating the output", 0);
    if (out && std::fclose(out) != 0) status = failed("closing the output", 0);
    AVIStreamRelease(stream);
  }
  AVIFileRelease(file);
  return status;
}

}  // namespace

// Several files in one run, each pair as one: a line each, "failed" for a file that could
// not be read (named on stderr), and exit status 1 when any could not.
int wmain(int argc, wchar_t** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: avi_read_back IN.avi OUT.raw [IN.avi OUT.raw ...]\n");
    return 2;
  }
  AVIFileInit();
  int status = 0;
  for (int i = 1; i + 1 < argc; i += 2)
    if (readFile(argv[i], argv[i + 1]) != 0) {
      std::printf("failed\n");
      status = 1;
    }
  AVIFileExit();
  return status;
}
