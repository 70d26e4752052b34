/*
 * Records drawing and selecting as text lines in one ordered list, and keeps created and deleted
 * objects in containers of their own. Creating hands out the ids by which later calls name an
 * object. Selecting swaps an object into the slot of its kind and returns the one before, so that
 * the caller can put it back. A test passes this canvas to the drawing code and then reads the
 * public members.
 */
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "render/canvas.h"

// A canvas that draws nothing and remembers every call, so tests can check what the chart
// asks of a canvas: which objects, in which order, and what is selected and deleted when.
class RecordingCanvas : public Canvas {
 public:
  struct Object {
    ObjectKind kind;
    Colour colour = 0;
    int size = 0;  // pen width or font cell height
    std::u16string face;
  };

  // Stand for what is selected before any call. Their ids lie below 100, where created ids begin,
  // and they are not listed in `objects`.
  static constexpr DrawingObject kStockPen{ObjectKind::Pen, 1};
  static constexpr DrawingObject kStockBrush{ObjectKind::Brush, 2};
  static constexpr DrawingObject kStockFont{ObjectKind::Font, 3};

  DrawingObject createSolidBrush(Colour colour) override {
    return add({ObjectKind::Brush, colour, 0, {}});
  }
  DrawingObject createPen(int width, Colour colour) override {
    return add({ObjectKind::Pen, colour, width, {}});
  }
  DrawingObject createFont(int cellHeight, std::u16string_view face) override {
    return add({ObjectKind::Font, 0, cellHeight, std::u16string(face)});
  }
  DrawingObject select(DrawingObject object) override {
    DrawingObject& slot = selected[object.kind];
    const DrawingObject previous = slot;
    slot = object;
    log("select " + std::to_string(object.id));
    return previous;
  }
  void deleteObject(DrawingObject object) override {
    // Once set, the flag stays set. Selecting pen 100 and deleting it sets the flag; selecting the
    // earlier pen first leaves it alone.
    if (selected[object.kind] == object) deletedWhileSelected = true;
    deleted.insert(object.id);
  }
  void setTransparentTextBackground() override { log("transparent"); }
  void setTextColour(Colour colour) override { log("text colour " + std::to_string(colour)); }
  void fillRect(const Rect& r, DrawingObject brush) override {
    log("fillRect " + box(r) + " " + std::to_string(brush.id));
  }
  void beginPath() override { log("beginPath"); }
  void angleArc(int x, int y, int r, float start, float sweep) override {
    // A call with centre 50,50, radius 40, start 225 and sweep -270 reads "angleArc 50,50 r40 225
    // -270".
    log("angleArc " + std::to_string(x) + "," + std::to_string(y) + " r" + std::to_string(r) +
        " " + number(start) + " " + number(sweep));
  }
  void closeFigure() override { log("closeFigure"); }
  void endPath() override { log("endPath"); }
  void fillPath() override { log("fillPath"); }
  void strokePath() override { log("strokePath"); }
  void drawText(std::u16string_view text, const Rect& r) override {
    // The log line holds only the box, so the words are kept here, in the order drawn.
    texts.push_back(std::u16string(text));
    log("drawText " + box(r));
  }

  std::map<std::uintptr_t, Object> objects;
  std::vector<std::uintptr_t> creationOrder;
  std::map<ObjectKind, DrawingObject> selected{
      {ObjectKind::Pen, kStockPen}, {ObjectKind::Brush, kStockBrush}, {ObjectKind::Font, kStockFont}};
  std::set<std::uintptr_t> deleted;
  bool deletedWhileSelected = false;
  // Creating and deleting leave no line here, so this list cannot show when they happened.
  std::vector<std::string> calls;
  std::vector<std::u16string> texts;

 private:
  DrawingObject add(Object o) {
    // Gives 100, 101 and so on. The ids stay unique because deleting leaves the entry in
    // `objects`; erasing it would hand an id out twice.
    const std::uintptr_t id = 100 + objects.size();
    objects[id] = o;
    creationOrder.push_back(id);
    return {o.kind, id};
  }
  void log(std::string s) { calls.push_back(std::move(s)); }
  static std::string box(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom);
  }
  // The cast cuts the fraction off towards zero, so 225.9 is logged as "225" and tests can't tell
  // such angles apart.
  static std::string number(float f) { return std::to_string(static_cast<int>(f)); }
};
