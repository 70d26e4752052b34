#pragma once
#include <optional>
#include <string>
#include <vector>

#include "input/time_column.h"

// Chart data files and the time column the survey finds in each: the column named (by its
// number), or the first whose every data cell is a clock or a date-time.
struct TimeColumnCase {
  const char* name;
  std::string file;
  std::optional<int> named;
  std::optional<TimeColumn> column;
  int reads = 1;  // how often a one-read check may read the file's bytes, at most
};

inline const std::vector<TimeColumnCase>& timeColumnCases() {
  using Kind = Moment::Kind;
  static const std::string head = "a,b,c\n0,0,0\n9,9,9\n0,0,0\n";
  static const std::vector<TimeColumnCase> cases = {
      {"ISO column in the middle", head + "1,2024-05-01T10:00:00+09:00,3\n2,2024-05-01 10:00:01,4\n",
       {}, TimeColumn{2, Kind::DateTime, 540}},
      {"clock column first", head + "0:01,5,6\n1:02:03.5,7,8\n", {}, TimeColumn{1, Kind::Clock, {}}},
      {"plain numbers are a gauge's", head + "1,2,3\n4,5,6\n", {}, std::nullopt},
      {"one cell that is no time", head + "10:00:00,1,2\nabc,3,4\n", {}, std::nullopt},
      {"the first of two such columns", head + "10:00:00,10:00:05,1\n10:00:01,10:00:06,2\n", {},
       TimeColumn{1, Kind::Clock, {}}},
      {"named column of seconds", head + "1,0.5,3\n2,1.5,4\n", 2, TimeColumn{2, Kind::Seconds, {}}},
      {"named column keeps its cells that are no time", head + "x,1\n0:05,2\n", 1,
       TimeColumn{1, Kind::Clock, {}}},
      {"named column without any time", head + "x,1\ny,2\n", 1, std::nullopt},
      {"no data row", head, {}, std::nullopt},
      {"a zone found after cells without one", head + "2024-05-01T10:00,1\n2024-05-01T10:01Z,2\n",
       {}, TimeColumn{1, Kind::DateTime, 0}},
      {"the second of two columns, once the first has a cell that is no time",
       head + "10:00:00,10:00:05,1\nx,10:00:04,2\n10:00:02,10:00:07,3\n", {},
       TimeColumn{2, Kind::Clock, {}}},
      {"a zone found after rows out of order",
       head + "2024-05-01T10:00,1\n2024-05-01T09:00,2\n2024-05-01T10:30+09:00,3\n"
              "2024-05-01T10:15,4\n",
       {}, TimeColumn{1, Kind::DateTime, 540}},
      {"more columns of times in the first row than are checked at once",
       "a,b,c,d,e,f\n0,0,0,0,0,0\n9,9,9,9,9,9\n0,0,0,0,0,0\n"
       "0:01,0:01,0:01,0:01,0:01,0:01\n1,2,3,4,5,0:02\nx,6,7,8,9,0:03\n",
       {}, TimeColumn{6, Kind::Clock, {}}, 3},
  };
  return cases;
}
