/*
 * Keeps the trace window and the global messenger M that appends lines to its memo. FormCreate
 * creates M, so M is null until it runs. Mess writes through the global Trace_Form, so that
 * pointer must be set to the created form before any line is logged.
 */
#include "common/ltrace_unit.h"

#include "common/tracedescription.h"

TTrace_Form *Trace_Form = nullptr;
std::unique_ptr<TMessenger> M;

TTrace_Form::TTrace_Form()
    : TForm(Trace_FormDescription), Label1(&Control<TLabel>("Label1")), Label2(&Control<TLabel>("Label2")),
      Label3(&Control<TLabel>("Label3")), Label4(&Control<TLabel>("Label4")), Trace_Memo(&Control<TMemo>("Trace_Memo"))
{
}

void TTrace_Form::FormCreate()
{
    M = std::make_unique<TMessenger>();
    SetVisible(true);
}

void TMessenger::Mess(const TVariant &Vrt1, const TVariant &Vrt2, const TVariant &Vrt3, const TVariant &Vrt4,
    const TVariant &Vrt5, const TVariant &Vrt6, const TVariant &Vrt7, const TVariant &Vrt8, const TVariant &Vrt9)
{
    std::string ConcatStr = Vrt1.ToString();
    // Empty pieces add nothing, the defaults among them, so Mess("a", "", "b") gives "a b".
    for (const TVariant *Piece : {&Vrt2, &Vrt3, &Vrt4, &Vrt5, &Vrt6, &Vrt7, &Vrt8, &Vrt9}) {
        const std::string Str = Piece->ToString();
        if (!Str.empty())
            ConcatStr += ' ' + Str;
    }
    Trace_Form->Trace_Memo->AddLine(ConcatStr);
}
