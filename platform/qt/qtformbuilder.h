#pragma once

#include <functional>
#include <string_view>

class QWidget;
struct TFormDescription;

// The form's handler of the event named, or an empty function where it has
// none.
using TQtHandlerLookup = std::function<std::function<void()>(std::string_view Name)>;

// Builds Description in Form, a top-level window: its caption, place and
// client size, each control as a child widget and each menu item as an
// action of its context menu, all named as described, so that the form
// finds them by name. A handler that the description names and Handlers
// lacks is a programming error (std::logic_error).
void BuildQtForm(QWidget &Form, const TFormDescription &Description, const TQtHandlerLookup &Handlers);
