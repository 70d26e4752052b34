/*
 * Keeps drawing objects in one map by id and the current choice of each kind in another. The
 * constructor's three inserts take ids 1 to 3, the range isStock covers, so they must come first
 * and their number must match kStockIds. select stores live objects alone and remove spares a
 * selected one, which lets pen, font and selectedBrush dereference the lookup without a check.
 */
#include "render/cairo/drawing_objects.h"

#include <utility>

DrawingObjects::DrawingObjects(PenData stockPen, BrushData stockBrush, FontData stockFont) {
  selected_[ObjectKind::Pen] = insert(ObjectKind::Pen, stockPen);
  selected_[ObjectKind::Brush] = insert(ObjectKind::Brush, stockBrush);
  selected_[ObjectKind::Font] = insert(ObjectKind::Font, std::move(stockFont));
}

DrawingObject DrawingObjects::insert(ObjectKind kind, Data data) {
  const std::uintptr_t id = nextId_++;
  objects_.emplace(id, std::make_pair(kind, std::move(data)));
  return {kind, id};
}

DrawingObject DrawingObjects::add(PenData pen) { return insert(ObjectKind::Pen, pen); }
DrawingObject DrawingObjects::add(BrushData brush) { return insert(ObjectKind::Brush, brush); }
DrawingObject DrawingObjects::add(FontData font) {
  return insert(ObjectKind::Font, std::move(font));
}

const DrawingObjects::Data* DrawingObjects::find(DrawingObject object) const {
  const auto it = objects_.find(object.id);
  // An id under the wrong kind counts as not found, so a brush's id labelled Pen cannot be
  // selected and make std::get throw in pen().
  if (it == objects_.end() || it->second.first != object.kind) return nullptr;
  return &it->second.second;
}

DrawingObject DrawingObjects::select(DrawingObject object) {
  if (!find(object)) return {object.kind, 0};
  return std::exchange(selected_[object.kind], object);
}

void DrawingObjects::remove(DrawingObject object) {
  if (isStock(object) || selected_[object.kind] == object || !find(object)) return;
  objects_.erase(object.id);
}

const PenData& DrawingObjects::pen() const {
  return std::get<PenData>(*find(selected_.at(ObjectKind::Pen)));
}

const PangoFontDescription* DrawingObjects::font() const {
  return std::get<FontData>(*find(selected_.at(ObjectKind::Font))).description.get();
}

const BrushData* DrawingObjects::brush(DrawingObject object) const {
  const Data* data = find(object);
  return data ? std::get_if<BrushData>(data) : nullptr;
}

const BrushData& DrawingObjects::selectedBrush() const {
  return *brush(selected_.at(ObjectKind::Brush));
}
