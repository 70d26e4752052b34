/*
 * Words the command line's failures, for the most part as an error line followed by a line of
 * advice. A switch over the failure picks the text and takes paths and counts from the context;
 * where the advice depends on the number of rows or on the kind of output, a helper chooses it.
 * The functions after the switch word conditions that do not arrive as a Failure value. Each
 * function returns finished text with its line breaks and leaves the printing to its caller.
 */
#include "ui/cli/failure_text.h"

#include "base/path_text.h"
#include "ui/cli/diagnostic_line.h"
#include "ui/cli/translate.h"

namespace {

// errorLine already ends its line, so the advice starts on a new one, indented by two spaces, and
// needs a line break of its own.
std::string twoLines(const std::string& what, const std::string& todo) {
  return errorLine(what) + "  " + todo + "\n";
}

// A chart without data rows is handled first, as the advice would otherwise offer rows "from 1 to
// 0". With 12 data rows and row 15, the text says that there is no row 15 and offers 1 to 12. The
// row is printed as it comes, so it must already count from 1.
std::string noSuchRowText(const FailureContext& c) {
  const std::string input = pathText(c.input);
  if (c.dataRows == 0)
    return twoLines(fill(tr("{1} has no data row"), {input}),
                    tr("Add data rows below the four header rows."));
  const std::string rows = std::to_string(c.dataRows);
  return twoLines(
      fill(tr("{1} has {2} data rows; there is no row {3}"), {input, rows, std::to_string(c.row)}),
      fill(tr("Choose a row from 1 to {1} with --row."), {rows}));
}

// An image gets the same advice for both write failures; the frame count matters for a video
// alone.
std::string writeText(Failure failure, const std::string& reason, const FailureContext& c) {
  if (c.kind == OutputKind::Image)
    return twoLines(fill(tr("cannot write the PNG: {1}"), {reason}),
                    tr("Check that the folder exists, that you may write in it and that the disk "
                       "has room, or choose another file with -o."));
  const std::string what = fill(tr("cannot write the video: {1}"), {reason});
  // Without a header or a single frame there is no video to keep, so the sentence about the frames
  // in the file is left out.
  if (failure == Failure::WriteHeader || c.framesInFile == 0)
    return twoLines(what, tr("Free some space on the disk, or choose another file with -o."));
  return twoLines(what, fill(tr("Free some space on the disk, or choose another file with -o. "
                                "The file is a video of the {1} frames written before the "
                                "failure."),
                             {std::to_string(c.framesInFile)}));
}

}  // namespace

// OutputIsInput and NoSuchRow build their text from the context and ignore the reason, so the
// context's paths and row numbers must be filled in before the call.
std::string failureText(Failure failure, const std::string& reason, const FailureContext& c) {
  // With no default label, a compiler that checks switches over enums can point out a Failure
  // value added without a case.
  switch (failure) {
    case Failure::OpenInput:
      return twoLines(fill(tr("cannot open the chart data file: {1}"), {reason}),
                      tr("Check the file's name and that you may read it."));
    case Failure::OutputIsInput:
      return twoLines(fill(tr("the output is the chart data file itself: {1}"),
                           {pathText(c.output)}),
                      tr("Choose another output file with -o."));
    case Failure::NoSuchRow:
      return noSuchRowText(c);
    case Failure::MakeFrame:
      return twoLines(fill(tr("cannot make the frame image for {1}: {2}"),
                           {pathText(c.input), reason}),
                      tr("Use fewer columns: each gauge makes the frame 230 pixels wider."));
    case Failure::CreateOutput:
      return twoLines(fill(tr("cannot create the video: {1}"), {reason}),
                      tr("Check that the folder exists and that you may write in it, or choose "
                         "another file with -o."));
    case Failure::CreateStream:
      return twoLines(fill(tr("cannot start the video's encoder: {1}"), {reason}),
                      tr("Choose another --format; the default AVI needs no encoder."));
    case Failure::WriteHeader:
    case Failure::WriteOutput:
      return writeText(failure, reason, c);
    case Failure::Unexpected:  // the command line lets an exception end the program
    case Failure::None:
      break;
  }
  // Failures without advice of their own end here, with the reason as the whole message.
  return errorLine(reason);
}

std::string outputExistsText(const std::filesystem::path& output) {
  return twoLines(fill(tr("the output file exists: {1}"), {pathText(output)}),
                  tr("Use --force to replace it, or choose another file with -o."));
}

std::string streamOutputText(const std::filesystem::path& output) {
  return twoLines(fill(tr("the output is a pipe or a terminal: {1}"), {pathText(output)}),
                  tr("A video is completed back at its start once its frames are written, "
                     "which a pipe or a terminal cannot take: choose a file with -o."));
}

// The first argument completes "unexpected failure while ...", so it has to be a phrase that reads
// on from there.
std::string unexpectedFailureText(const std::string& doing, const std::string& reason) {
  return errorLine(fill(tr("unexpected failure while {1}: {2}"), {doing, reason}));
}

// Being stopped is no error: the line has the bare program prefix without a kind word, which is
// why it is put together here and not by errorLine.
std::string stoppedText(const std::filesystem::path& output) {
  return "csv2avi: " +
         fill(tr("stopped; {1} holds the frames written so far"), {pathText(output)}) + "\n";
}
