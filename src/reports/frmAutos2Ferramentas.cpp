// The editor's commands over the whole report table: the next line with a balance, the filter's
// way back to the line, the search, the export of the report shown to a workbook and the reset.
#include "reports/frmAutos2.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "platform/office/Workbook.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "reports/TabelaAutos.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QScrollBar>

// Looks for a balance in the text the grid shows, so with the filter on only the visible lines are
// searched. Nothing happens when the grid has no lines.
void frmAutos2::Precoemfalta()
{
    const int ultima = MSFG->Rows() - 1;
    if (ultima < PrimeiraLinha)
        return;
    int i = MSFG->Row() + 1;
    if (i > ultima)
        i = 1; // the heading row: after the last line the search stops there, and starts over next time
    auto semSaldo = [this](int r) {
        const QString t = MSFG->TextMatrix(r, ColSaldo);
        return t.isEmpty() || t == QLatin1String("0");
    };
    // The last row ends the search even without a balance, so it can be selected simply because
    // nothing was found before it.
    while (semSaldo(i) && i != ultima)
        ++i;
    // Keeps two rows visible above the one found: row 10 puts row 8 on top, and rows up to 3 put
    // row 3 there.
    MSFG->setTopRow(i > 3 ? i - 2 : 3);
    MSFG->select(i, 1, i, MSFG->Cols() - 1);
    DesenhaMoldura();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmAutos2::mnureiniciar_Click()
{
    if (RecusaEscrita())
        return;
    const QString pergunta = Linguagens2::Traduz(620) + QStringLiteral("\n\n") + Linguagens2::Traduz(621);
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    // The word to type is a translated text, so it follows the program's language. The answer must
    // match it exactly, capitals included; anything else leaves the table untouched.
    const QString palavra = Linguagens2::Traduz(623);
    const QString pedido = Linguagens2::Traduz(622) + QStringLiteral(" '") + palavra + QStringLiteral("' ") + Linguagens2::Traduz(624);
    if (MsgBoxCentrada::PedeTexto(pedido) != palavra)
        return;
    try {
        db::Transaction t(DbOrcamento);
        // A table that is not valid is not dropped, and the command still ends normally with an
        // empty transaction.
        if (TabelaAutos::TabelaValida(DbOrcamento, m_tabela))
            DbOrcamento.dropTable(m_tabela);
        t.commit();
    } catch (const std::exception &erro) {
        qWarning() << "frmAutos2: the report table could not be deleted:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return;
    }
    // These lines describe rows that no longer exist, so they are let go before the message and
    // the closing of the window.
    m_linhas.clear();
    m_mostradas.clear();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(625));
    close();
}

namespace {

// Whether the file is a measurement file of the earlier editor: a table Artigos with the
// quantities of its fifty reports.
bool ferramentasFicheiroAutos(const db::Database &ficheiro)
{
    const QString artigos = ficheiro.findTable(QStringLiteral("Artigos"));
    if (artigos.isEmpty())
        return false;
    // A single missing column rejects the file. The import relies on this when it queries the
    // column of each report without testing for it.
    for (int n = 1; n <= TabelaAutos::MaximoAutos; ++n)
        if (!ficheiro.hasField(artigos, TabelaAutos::CampoAuto(n)))
            return false;
    return true;
}

} // namespace

// Checks come first, then the file is read whole into memory, and only then does the transaction
// on the budget begin. Lines are matched by position, not by ID or article: the first line of the
// file by Ordem and ID goes to the first line of the table, and so on.
void frmAutos2::mnuImportar_Click()
{
    if (precoAuto() != 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(613), MsgBoxCentrada::Informacao);
        return;
    }
    if (RecusaEscrita())
        return;
    const std::optional<QString> escolhido =
        ui::dialogHost().openFile(QStringLiteral("Selecionar fiheiro de autos a importar"),
                                  QFileInfo(CaminhoOrcamento).absolutePath(), QStringLiteral("Ficheiro de Autos (*.aut)"));
    if (!escolhido || escolhido->isEmpty())
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(614) + QLatin1Char('\n') + Linguagens2::Traduz(615),
                                       MsgBoxCentrada::SimNao)
        != MsgBoxCentrada::Sim)
        return;

    // The file is read through a connection of its own, read-only: a measurement file open in
    // the file-based editor stays as it is.
    db::Database ficheiro;
    try {
        ficheiro = db::Database::open(*escolhido, db::Database::Mode::ReadOnly);
        // A readable file of the wrong kind is swapped for a closed database, so it meets the same
        // test and message as one that failed to open.
        if (!ferramentasFicheiroAutos(ficheiro))
            ficheiro = db::Database();
    } catch (const std::exception &erro) {
        qWarning() << "frmAutos2: the measurement file could not be opened:" << erro.what();
        ficheiro = db::Database();
    }
    if (!ficheiro.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1008) + QStringLiteral("\n") + *escolhido, MsgBoxCentrada::Aviso);
        return;
    }
    try {
        const QString artigos = ficheiro.quotedTable(ficheiro.findTable(QStringLiteral("Artigos")));
        const qint64 noFicheiro = ficheiro.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(artigos)).toLong();
        const qint64 naTabela = DbOrcamento.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(DbOrcamento.quotedTable(m_tabela))).toLong();
        // Matching by position makes sense only with equal counts, so a difference stops the
        // import before anything is written.
        if (noFicheiro != naTabela) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(616) + QStringLiteral(" (") + QString::number(noFicheiro)
                                           + QStringLiteral(") ") + Linguagens2::Traduz(617) + QStringLiteral(" (")
                                           + QString::number(naTabela) + QStringLiteral(")\n") + Linguagens2::Traduz(618));
            return;
        }
        // Every report holding a value is imported, wherever an empty one stands before it.
        std::vector<int> autos;
        for (int n = 1; n <= TabelaAutos::MaximoAutos; ++n) {
            const QString campo = TabelaAutos::CampoAuto(n);
            // Only reports with at least one quantity that is neither Null nor zero are listed.
            // The loop runs upwards, so the last entry of the list is the highest report number.
            if (ficheiro.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT NULL AND %2 <> 0").arg(artigos, campo)).toLong() > 0)
                autos.push_back(n);
        }
        const QStringList base = {QStringLiteral("Ordem"),    QStringLiteral("Art"),      QStringLiteral("Descricao"),
                                  QStringLiteral("Unidade"),  QStringLiteral("Quantidade"), QStringLiteral("PrecoUnitario"),
                                  QStringLiteral("Capitulo"), QStringLiteral("Bold")};
        // The order of this list ties everything together: the columns read from the file, the
        // assignments of the UPDATE and the bound values all follow it. The 8 base fields take
        // positions 0 to 7 and the reports start at 8.
        QStringList campos = base;
        for (int n : autos)
            campos << TabelaAutos::CampoAuto(n);
        std::vector<std::vector<db::Value>> valores;
        for (db::RowReader l(ficheiro, QStringLiteral("SELECT %1 FROM %2 ORDER BY Ordem, ID").arg(campos.join(QStringLiteral(", ")), artigos));
             l.next();) {
            std::vector<db::Value> v;
            for (int c = 0; c < campos.size(); ++c)
                v.push_back(l.value(c));
            valores.push_back(std::move(v));
        }
        // The IDs are collected before any update because Ordem is itself among the fields
        // written; reading them along the way could change the order in which lines are matched.
        std::vector<qint64> ids;
        for (db::RowReader l(DbOrcamento, QStringLiteral("SELECT ID FROM %1 ORDER BY Ordem, ID").arg(DbOrcamento.quotedTable(m_tabela)));
             l.next();)
            ids.push_back(l.toLong(0));

        db::Transaction t(DbOrcamento);
        // Columns must exist before the UPDATE names them. With values in reports 1 and 4 the
        // table is extended up to 4, though only 1 and 4 are written.
        if (!autos.empty())
            TabelaAutos::AcrescentaAutos(DbOrcamento, m_tabela, autos.back());
        // One statement for every line: a field the file leaves empty (or a report it leaves at
        // zero) is bound as Null and keeps what the line holds.
        QStringList atribuicoes;
        for (const QString &campo : campos) {
            const QString nome = DbOrcamento.quotedField(m_tabela, campo);
            atribuicoes << QStringLiteral("%1 = COALESCE(?, %1)").arg(nome);
        }
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?")
                                .arg(DbOrcamento.quotedTable(m_tabela), atribuicoes.join(QStringLiteral(", ")));
        for (std::size_t i = 0; i < ids.size() && i < valores.size(); ++i) {
            db::Params p;
            p.reserve(std::size_t(campos.size()) + 1);
            for (int c = 0; c < campos.size(); ++c) {
                const db::Value &v = valores[i][std::size_t(c)];
                // Zero is treated differently by position: a Quantidade of 0 at position 4 is
                // written, while a 0 in a report column becomes Null and leaves the stored
                // quantity alone.
                p.push_back(v.isNull() || (c >= base.size() && v.toDouble() == 0) ? db::Value() : v);
            }
            // The ID fills the last placeholder, the one in the WHERE clause, so it must be added
            // after all the field values.
            p.push_back(ids[i]);
            DbOrcamento.execute(db::Replacement::batch("report quantities imported from a file"), sql, p);
        }
        t.commit();
    } catch (const std::exception &erro) {
        qWarning() << "frmAutos2: the measurement file could not be imported:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        // The grid is reloaded after a failure too, so it shows what the table holds rather than
        // what was on screen before the attempt.
        Actualizar();
        return;
    }
    Actualizar();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(619));
}
