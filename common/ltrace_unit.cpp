#include "common/ltrace_unit.h"

TTrace_Form *Trace_Form = nullptr;
std::unique_ptr<TMessenger> M;

TTrace_Form::TTrace_Form()
{
    setupUi(this);
    // uic applies only the size of a top-level form, not its place.
    move(712, 144);
    // The labels were designed at the size of their caption in the designer's
    // font; they keep their place and fit their caption in this one.
    for (QLabel *Label : {Label1, Label2, Label3, Label4})
        Label->adjustSize();
}

void TTrace_Form::FormCreate()
{
    M = std::make_unique<TMessenger>();
    setVisible(true);
}

void TMessenger::Mess(const QVariant &Vrt1, const QVariant &Vrt2, const QVariant &Vrt3, const QVariant &Vrt4,
    const QVariant &Vrt5, const QVariant &Vrt6, const QVariant &Vrt7, const QVariant &Vrt8, const QVariant &Vrt9)
{
    QString ConcatStr = Vrt1.toString();
    for (const QVariant *Piece : {&Vrt2, &Vrt3, &Vrt4, &Vrt5, &Vrt6, &Vrt7, &Vrt8, &Vrt9}) {
        const QString Str = Piece->toString();
        if (!Str.isEmpty())
            ConcatStr += QLatin1Char(' ') + Str;
    }
    Trace_Form->Trace_Memo->AddLine(ConcatStr);
}
