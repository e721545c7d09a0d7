#pragma once

#include "platform/forms/form.h"
#include "platform/forms/memo.h"

#include <QLabel>
#include <QVariant>

#include <memory>

// The trace window: four labels and a text box that collects log lines.
class TTrace_Form : public TForm {
    Q_OBJECT

public:
    TTrace_Form();

    // Creates the messenger, then shows the window.
    void FormCreate() override;

    // The controls of Trace_FormDescription.
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    TMemo *Trace_Memo;
};

// Appends log lines to the trace window.
class TMessenger {
public:
    // Adds one line: the pieces as text, each non-empty one after the first
    // preceded by a single space. The first piece is kept even when empty.
    void Mess(const QVariant &Vrt1, const QVariant &Vrt2 = QString(), const QVariant &Vrt3 = QString(),
        const QVariant &Vrt4 = QString(), const QVariant &Vrt5 = QString(), const QVariant &Vrt6 = QString(),
        const QVariant &Vrt7 = QString(), const QVariant &Vrt8 = QString(), const QVariant &Vrt9 = QString());
};

extern TTrace_Form *Trace_Form;
extern std::unique_ptr<TMessenger> M;
