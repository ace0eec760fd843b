/*
 * Gathers what is shown beside one work from three sources: the guarantee rows of the given
 * database, the credits over the outside program's client postings, and a complaints file opened
 * just for the count. Listing guarantees and counting complaints first check the right passed in
 * and throw std::logic_error on another one. A missing table or file answers empty or 0, while
 * Faturacao lets its errors reach the caller.
 */
#include "costcontrol/data/GarantiasObra.h"

#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/BasesFirma.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/Table.h"

#include <QDebug>
#include <QFileInfo>

#include <stdexcept>

namespace GarantiasObra {

namespace {

// Another right granted is the caller's fault, never the user's.
void garantiasConfereDireito(const Direitos::Concedido &direito)
{
    if (direito.campo() != Direito)
        throw std::logic_error("the guarantees are read with the right " + direito.campo().toStdString());
}

} // namespace

std::vector<Garantia> Lista(db::Database &base, const QString &obra, const Direitos::Concedido &direito)
{
    garantiasConfereDireito(direito);
    std::vector<Garantia> lista;
    const QString tabela = QStringLiteral("garantias");
    if (!base.hasTable(tabela))
        return lista;
    const auto campo = [&](const char *nome) { return base.quotedField(tabela, QString::fromLatin1(nome)); };
    // The selected fields follow the member order of Garantia, as the rows below are filled by
    // position. %5 stands twice, once read and once matched with the bound work.
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %5 = ? ORDER BY %4, %1")
                                              .arg(campo("ID"), campo("numero"), campo("entidade"), campo("data"), campo("obra"),
                                                   campo("valorinicial"), campo("valoratual"), base.quotedTable(tabela)),
                                          {obra});
    for (; !rs.eof(); rs.moveNext())
        lista.push_back({rs.value(0).toLong(), rs.value(1), rs.value(2), rs.value(3), rs.value(4), rs.value(5), rs.value(6)});
    return lista;
}

qint64 TotalEmAbertoCentimos(const std::vector<Garantia> &garantias)
{
    qint64 total = 0;
    // Each value becomes cents before it is added, so the total agrees with the figures shown: two
    // values of 100.004 give 10000 + 10000 = 20000, not the 20001 of their rounded sum.
    for (const Garantia &g : garantias)
        total += FuncoesPublicas::EmUnidades(g.valorAtual.toDouble(), 2).value_or(0);
    return total;
}

double Faturacao(const QString &pastaEmpresa, db::Database &base, const QString &obra)
{
    return CreditosObra::Creditos::Le(base, LancamentosLedgora::ClientesLedgora(pastaEmpresa), obra, OpcoesFaturacao()).Total(obra);
}

CreditosObra::Opcoes OpcoesFaturacao()
{
    CreditosObra::Opcoes opcoes;
    opcoes.adiantamentosComoFaturacao = true;
    return opcoes;
}

int ContaReclamacoes(const QString &pastaControlo, const QString &referencia, const Direitos::Concedido &direito)
{
    // Checked outside the try below, so a wrong right still throws instead of passing for a count
    // of 0.
    garantiasConfereDireito(direito);
    if (pastaControlo.trimmed().isEmpty())
        return 0;
    const QString caminho = BasesFirma::Base(pastaControlo, QStringLiteral("carvelo.rclm"));
    // Tested before opening, so a firm without the file gets 0 with no warning logged.
    if (!BasesFirma::Existe(caminho))
        return 0;
    try {
        db::Database reclamacoes = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        const QString tabela = QStringLiteral("Rclm");
        if (!reclamacoes.hasField(tabela, QStringLiteral("obraref")))
            return 0;
        return int(reclamacoes
                       .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                   .arg(reclamacoes.quotedTable(tabela), reclamacoes.quotedField(tabela, QStringLiteral("obraref"))),
                               {referencia})
                       .toLong());
    } catch (const std::exception &e) {
        qWarning() << "The complaints file could not be read:" << e.what();
        return 0;
    }
}

} // namespace GarantiasObra
