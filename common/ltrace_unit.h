#pragma once

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/runtime/variant.h"

#include <memory>

// The trace window: four labels and a text box that collects log lines.
class TTrace_Form : public TForm {
public:
    TTrace_Form();

    // Creates the messenger, then shows the window.
    void FormCreate() override;

    // The controls of Trace_FormDescription.
    TLabel *Label1;
    TLabel *Label2;
    TLabel *Label3;
    TLabel *Label4;
    TMemo *Trace_Memo;
};

// Appends log lines to the trace window.
class TMessenger {
public:
    // Adds one line: the pieces as text, each non-empty one after the first
    // preceded by a single space. The first piece is kept even when empty.
    void Mess(const TVariant &Vrt1, const TVariant &Vrt2 = {}, const TVariant &Vrt3 = {}, const TVariant &Vrt4 = {},
        const TVariant &Vrt5 = {}, const TVariant &Vrt6 = {}, const TVariant &Vrt7 = {}, const TVariant &Vrt8 = {},
        const TVariant &Vrt9 = {});
};

extern TTrace_Form *Trace_Form;
extern std::unique_ptr<TMessenger> M;
