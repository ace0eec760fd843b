#include "common/controls/LimiteTexto.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <optional>

namespace LimiteTexto {

namespace {

constexpr int kTextoLongo = 6150; // "O texto de «%1» tem %2 caracteres e o campo só aceita %3."
constexpr int kAte = 7502; // "No máximo %1 caracteres."

// The box's own length counts UTF-16 units and cuts inside a character beyond the basic plane;
// this counts characters, as the file does. What the user types or pastes past the limit is cut
// from the end of what came in, whole characters only; a text the program put in the box stays
// whole, as does one the user only shortens, for the save to refuse with its message.
class LimiteCaracteres final : public QValidator
{
public:
    LimiteCaracteres(QLineEdit &caixa, int limite) : QValidator(&caixa), m_caixa(caixa), m_limite(limite)
    {
        m_anterior = Comprimento(caixa.text());
        connect(&caixa, &QLineEdit::textChanged, this, [this](const QString &t) { m_anterior = Comprimento(t); });
        // A cut edit resets the box's own modified flag: it was still the user's change.
        connect(&caixa, &QLineEdit::textEdited, this, [this] { m_caixa.setModified(true); });
    }

    int limite() const { return m_limite; }

    State validate(QString &texto, int &pos) const override
    {
        int excesso = Comprimento(texto) - std::max(m_limite, m_anterior);
        if (excesso <= 0 || !m_caixa.isModified())
            return Acceptable;
        int inicio = std::clamp(pos, 0, int(texto.size()));
        const int fim = inicio;
        while (excesso > 0 && inicio > 0) {
            --inicio;
            if (inicio > 0 && texto[inicio].isLowSurrogate() && texto[inicio - 1].isHighSurrogate())
                --inicio;
            --excesso;
        }
        texto.remove(inicio, fim - inicio);
        pos = inicio;
        return Acceptable;
    }

private:
    QLineEdit &m_caixa;
    int m_limite;
    int m_anterior = 0;
};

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

void Para(QLineEdit &caixa, int limite)
{
    if (auto *antigo = dynamic_cast<const LimiteCaracteres *>(caixa.validator())) {
        if (antigo->limite() == limite)
            return;
        caixa.setValidator(nullptr);
        delete antigo;
    }
    if (limite > 0)
        caixa.setValidator(new LimiteCaracteres(caixa, limite));
}

int DaCaixa(const QLineEdit &caixa)
{
    const auto *limite = dynamic_cast<const LimiteCaracteres *>(caixa.validator());
    return limite ? limite->limite() : 0;
}

void Limita(QLineEdit &caixa, int limite)
{
    if (limite <= 0)
        return;
    Para(caixa, limite);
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
