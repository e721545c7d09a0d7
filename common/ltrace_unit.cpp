#include "common/ltrace_unit.h"

#include "common/tracedescription.h"
#include "platform/qt/qtformbuilder.h"

TTrace_Form *Trace_Form = nullptr;
std::unique_ptr<TMessenger> M;

TTrace_Form::TTrace_Form()
{
    BuildQtForm(*this, Trace_FormDescription, [](std::string_view) { return std::function<void()>(); });
    Label1 = findChild<QLabel *>("Label1");
    Label2 = findChild<QLabel *>("Label2");
    Label3 = findChild<QLabel *>("Label3");
    Label4 = findChild<QLabel *>("Label4");
    Trace_Memo = findChild<TMemo *>("Trace_Memo");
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
