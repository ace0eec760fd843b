#include "common/controls/LimiteTexto.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace LimiteTexto {

namespace {

constexpr int kTextoLongo = 6150; // "O texto de «%1» tem %2 caracteres e o campo só aceita %3."
constexpr int kAte = 7502; // "No máximo %1 caracteres."

} // namespace

int DoCampo(const db::TableDef &tabela, const QString &campo)
{
    const db::FieldDef *f = tabela.field(campo);
    return f ? f->effectiveSize() : 0;
}

int DoCampo(const db::Database &base, const QString &tabela, const QString &campo)
{
    const std::optional<db::TableDef> def = base.tableDef(tabela);
    return def ? DoCampo(*def, campo) : 0;
}

int Comprimento(const QString &texto)
{
    return int(texto.toUcs4().size());
}

void Limita(QLineEdit &caixa, int limite)
{
    if (limite <= 0)
        return;
    // A longer text already in the box would be cut by the box itself: it keeps its length.
    caixa.setMaxLength(std::max(limite, int(caixa.text().size())));
    // Where the typing stops, the box says why.
    if (caixa.toolTip().isEmpty())
        caixa.setToolTip(Linguagens2::Traduz(kAte).arg(limite));
}

bool Cabe(const QString &texto, int limite, const QString &nome)
{
    const int comprimento = Comprimento(texto);
    if (limite <= 0 || comprimento <= limite)
        return true;
    MsgBoxCentrada::MostraMensagem(
        Linguagens2::Traduz(kTextoLongo).arg(nome, QString::number(comprimento), QString::number(limite)), MsgBoxCentrada::Aviso);
    return false;
}

} // namespace LimiteTexto
