/*
 * Turns a caught exception into a message for the user. DescreveFalha looks at the real type: an
 * xbase error goes on to DescreveErro, which picks a text by kind and fills in file, column and
 * value, and the rest goes to Linguagens2.
 */
#include "firm/TabelasExternas.h"

#include "common/Linguagens2.h"
#include "platform/xbase/XbaseError.h"


namespace TabelasExternas {

QString DescreveErro(const xbase::Error &erro)
{
    using xbase::ErrorKind;
    switch (erro.kind()) {
    case ErrorKind::MissingTable: return Linguagens2::Traduz(6116).arg(erro.file());
    case ErrorKind::MissingColumn: return Linguagens2::Traduz(6118).arg(erro.file(), erro.column());
    case ErrorKind::MissingMemo: return Linguagens2::Traduz(6119).arg(erro.file(), erro.column());
    case ErrorKind::BadValue: return Linguagens2::Traduz(6120).arg(erro.file(), erro.column(), erro.value());
    case ErrorKind::TooWide: return Linguagens2::Traduz(6121).arg(erro.file(), erro.column(), erro.value());
    case ErrorKind::Exists:
    case ErrorKind::WriteFailed: return Linguagens2::Traduz(6122).arg(erro.file());
    case ErrorKind::MisplacedField: return Linguagens2::Traduz(6131).arg(erro.file(), erro.column(), erro.value());
    case ErrorKind::WidthsDisagree: return Linguagens2::Traduz(6132).arg(erro.file(), erro.value());
    // These kinds leave the switch for the general text below, which names just the file.
    case ErrorKind::BadHeader:
    case ErrorKind::Unreadable:
    case ErrorKind::BadBlock: break;
    }
    return Linguagens2::Traduz(6117).arg(erro.file());
}

QString DescreveFalha(const std::exception &erro)
{
    // The cast is made on a pointer, so another exception type gives null and falls through
    // instead of throwing.
    if (const auto *x = dynamic_cast<const xbase::Error *>(&erro))
        return DescreveErro(*x);
    return Linguagens2::CausaTraduzida(erro);
}

} // namespace TabelasExternas
