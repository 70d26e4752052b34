#pragma once

// What a conversion run or a preview could not do, so that each front-end can word it in its
// own way (the window with its fixed texts, the command line in the user's language).
enum class Failure {
  None,
  OpenInput,      // the chart data file cannot be opened
  OutputIsInput,  // the output named is the input file itself
  NoSuchRow,      // a preview asked for a data row the file does not have
  MakeFrame,      // no frame surface for this chart (too wide, no memory)
  CreateOutput,   // the output file cannot be created
  CreateStream,   // the video's stream or its encoder cannot be made
  WriteHeader,    // the video's stream format cannot be written: the file holds no frame
  WriteOutput,    // a frame, an index or the end of the output file cannot be written
  Unexpected,     // the run broke off on an exception; the reason is what it said
};
