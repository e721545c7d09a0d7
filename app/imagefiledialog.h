#pragma once

class QFileDialog;
class QString;
class QWidget;

// A dialog over Parent that asks where to save an image, offering the types
// a saved file may have; a name typed without an extension gets ".png".
QFileDialog *NewImageFileDialog(QWidget *Parent, const QString &Title);
