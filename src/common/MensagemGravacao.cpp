/*
 * Turns the result of a database save into the text the user reads and shows it in a warning box.
 * Avisa returns at once for a saved result and otherwise shows what Texto builds; a conflict is
 * the one outcome whose text draws on the caller's list of fields. The read-only pair works alike,
 * an empty text meaning there is nothing to tell.
 */
#include "common/MensagemGravacao.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/DialogHost.h"

#include <QDir>

namespace MensagemGravacao {

namespace {

QString gravacaoValorMostrado(const db::Value &v)
{
    // Null and empty text get the same wording, so that neither leaves a gap in the message.
    if (v.isNull() || (v.type() == db::Value::Type::Text && v.toText().isEmpty()))
        return Linguagens2::Traduz(7402);
    switch (v.type()) {
    case db::Value::Type::Boolean:
        return Linguagens2::Traduz(v.toBool() ? 7403 : 7404);
    case db::Value::Type::Double:
        return FuncoesPublicas::FormataNumero(v.toDouble(), 2);
    default:
        return v.toText();
    }
}

} // namespace

QString Texto(const db::SaveResult &r, const std::vector<Campo> &campos)
{
    switch (r.outcome) {
    case db::SaveResult::Outcome::Saved:
        return {};
    case db::SaveResult::Outcome::Gone:
        return Linguagens2::Traduz(7401);
    case db::SaveResult::Outcome::Refused:
        return r.reason;
    case db::SaveResult::Outcome::Conflict:
        break;
    }
    QString rotulo = r.field;
    QString valor = gravacaoValorMostrado(r.stored);
    for (const Campo &c : campos) {
        // The first entry that matches decides; a field not in the list is shown under its own
        // name.
        if (c.campo.compare(r.field, Qt::CaseInsensitive) != 0)
            continue;
        if (!c.rotulo.isEmpty())
            rotulo = c.rotulo;
        if (c.mostra && !r.stored.isNull())
            valor = c.mostra(r.stored);
        break;
    }
    // Both places are filled in one pass, so a %1 or %2 inside the label or the stored value is
    // left as it is.
    return Linguagens2::Traduz(7400).arg(rotulo, valor);
}

bool Avisa(const db::SaveResult &r, const std::vector<Campo> &campos)
{
    if (r.saved())
        return true;
    MsgBoxCentrada::MostraMensagem(Texto(r, campos), MsgBoxCentrada::Aviso);
    return false;
}

QString TextoSoLeituraPorDiario(const db::Database &base)
{
    if (!base.isReadOnlyForJournal())
        return {};
    return Linguagens2::Traduz(7405).arg(QDir::toNativeSeparators(base.path()));
}

bool AvisaSoLeituraPorDiario(const db::Database &base)
{
    const QString texto = TextoSoLeituraPorDiario(base);
    if (texto.isEmpty())
        return false;
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Aviso);
    return true;
}

} // namespace MensagemGravacao
