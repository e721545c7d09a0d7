#pragma once

class QWidget;
class TForm;
struct TFormDescription;

// Builds Description in Window, Form's top-level window: its caption, place
// and client size, each control as a child widget and each menu item as an
// action of its context menu, all named as described, so that the form
// finds them by name. Places and sizes are scaled from 96 dots an inch to
// the screen's logical resolution; Tab goes by the described order, a
// label's mnemonic to its focus control.
void BuildQtForm(QWidget &Window, TForm &Form, const TFormDescription &Description);
