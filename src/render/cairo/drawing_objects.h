#pragma once
#include <map>
#include <variant>

#include "render/cairo/cell_sized_font.h"
#include "render/canvas.h"
#include "render/colour.h"

struct PenData {
  int width = 1;  // pixels, centred on the outline
  Colour colour = 0;
};
struct BrushData {
  Colour colour = 0;
};
struct FontData {
  FontDescription description;
};

// The pens, brushes and fonts of one canvas and which of each kind is selected. The stock
// objects are selected at first and are never deleted. As on a device context, a selected
// or stock object cannot be deleted, and selecting something that is not a live object of
// the table changes nothing and returns "none".
class DrawingObjects {
 public:
  DrawingObjects(PenData stockPen, BrushData stockBrush, FontData stockFont);

  DrawingObject add(PenData pen);
  DrawingObject add(BrushData brush);
  DrawingObject add(FontData font);
  // Returns the object of the same kind that was selected before.
  DrawingObject select(DrawingObject object);
  void remove(DrawingObject object);

  const PenData& pen() const;
  const PangoFontDescription* font() const;
  // The brush data of a live brush, or null.
  const BrushData* brush(DrawingObject object) const;
  const BrushData& selectedBrush() const;

 private:
  using Data = std::variant<PenData, BrushData, FontData>;
  DrawingObject insert(ObjectKind kind, Data data);
  const Data* find(DrawingObject object) const;
  bool isStock(DrawingObject object) const { return object.id <= kStockIds; }

  static constexpr std::uintptr_t kStockIds = 3;
  std::map<std::uintptr_t, std::pair<ObjectKind, Data>> objects_;
  std::map<ObjectKind, DrawingObject> selected_;
  std::uintptr_t nextId_ = 1;
};
