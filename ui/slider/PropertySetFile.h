#pragma once
// A control's stored property set as it lies with a window's layout: a JSON object of
// keys, each with its type and value, so that loading yields exactly the types the
// control wrote.
//
//   "BackColor": {"type": "Long", "value": 16777215}
//   "Border":    {"type": "Integer", "value": 1}
//   "Enabled":   {"type": "Boolean", "value": true}
//   "Caption":   {"type": "String", "value": ""}
//   "Font":      {"type": "Font", "name": "MS Sans Serif", "size": 8.25, "bold": false,
//                 "italic": false, "underline": false, "strikethrough": false}
//   "HPicture":  {"type": "Picture", "value": ":/sldNum-handle.jpg"}

#include <PropertyBag.h>

#include <QString>

// The property set stored under the control's name in the layout file at path. A file
// or an entry that cannot be read gives the keys that could; pictures that cannot be
// loaded are left out, so the control's default applies.
PropertyBag readPropertySet(const QString &path, const QString &controlName);
