/*
 * Turns a write result into translated text: Razao maps the reason to a clause, and the two
 * sentence builders wrap that clause only when the result tests false.
 */
#include "common/gravacao/FalhaEscrita.h"

#include "common/Linguagens2.h"

#include <QDir>

namespace FalhaEscrita {

QString Razao(const fs::WriteResult &r)
{
    switch (r.reason) {
    case fs::WriteReason::None: return {};
    case fs::WriteReason::NoRoom: return Linguagens2::Traduz(12000);
    case fs::WriteReason::NotAllowed: return Linguagens2::Traduz(12001);
    case fs::WriteReason::NoFolder: return Linguagens2::Traduz(12002);
    case fs::WriteReason::IsFolder: return Linguagens2::Traduz(12010);
    case fs::WriteReason::TooLarge: return Linguagens2::Traduz(12003);
    case fs::WriteReason::GaveUp: return Linguagens2::Traduz(12004);
    case fs::WriteReason::Busy: return Linguagens2::Traduz(17560);
    case fs::WriteReason::Other: break;
    }
    // Other leaves the switch and ends here. The system's own words fill the placeholder or, when
    // there are none, the bare error number, so error 28 without a detail shows as 28.
    return Linguagens2::Traduz(12005).arg(r.detail().isEmpty() ? QString::number(r.error) : r.detail());
}

QString Texto(const fs::WriteResult &r)
{
    if (r)
        return {};
    return Linguagens2::Traduz(12006).arg(QDir::toNativeSeparators(r.path), Razao(r));
}

QString ComRazao(const QString &texto, const fs::WriteResult &r)
{
    if (r)
        return texto;
    return Linguagens2::Traduz(12007).arg(texto, Razao(r));
}

} // namespace FalhaEscrita
