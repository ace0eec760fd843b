#pragma once

// What fills an extra-works proposal from outside its own list, apart from any window: the lines
// of another budget file, each reduced to one direct price equal to its composed cost, and the
// contract prices picked in the budget's own unit-price list. Each write is one transaction.

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace ImportacaoPropostas {

// A budget file that cannot be imported; the cause is a translated text for the user.
class FicheiroRecusado : public std::runtime_error
{
public:
    explicit FicheiroRecusado(const QString &causa) : std::runtime_error(causa.toStdString()), m_causa(causa) {}
    const QString &causa() const { return m_causa; }

private:
    QString m_causa;
};

// One article of the other budget as the proposal takes it.
struct LinhaOrcamento
{
    db::Value ordem, capitulo, bold, art, descricao, unidade, quantidade, margem;
    double custo = 0; // the composed unit cost, escudos, direct price included
};

// The articles of the budget file at caminho in their order, priced by an engine on that file.
// The file is opened read-only on a connection of its own, never created, and released before
// this returns. Throws FicheiroRecusado when it is not a budget, lacks a table or field that is
// read, or its sub-activities form a loop.
std::vector<LinhaOrcamento> LeOrcamento(const QString &caminho);

// The category of the proposal's direct prices named exactly nome (letter case counts), added
// when there is none. Inside the caller's transaction.
qint64 CategoriaPrecoDirecto(db::Database &orcamento, const QString &nome);

// The lines over the proposal's lines in their order, more lines added after them when there
// are fewer, then every line of the proposal left with no text and no quantity removed; all in
// one transaction. Throws the layer's error; the file is then as it was.
void GravaOrcamento(db::Database &orcamento, qint64 proposta, const std::vector<LinhaOrcamento> &linhas);

// One article picked in the budget's unit-price list.
struct ArtigoContratual
{
    QString art, descricao, unidade;
    std::optional<double> preco; // the sale unit price shown, display currency; none when empty
};

// The picked articles as new lines of the proposal in their order, standing where the line
// actual (0: none, the list is empty) stood, at its chapter level; that line and the ones after
// it move down. Each price becomes a direct price (times the currency divisor) of the category
// "PREÇOS CONTRATUAIS", created once. One transaction. Returns the IDs of the new lines.
std::vector<qint64> GravaContratuais(db::Database &orcamento, qint64 proposta, qint64 actual,
                                     const std::vector<ArtigoContratual> &artigos, double divisorMoeda);

} // namespace ImportacaoPropostas
