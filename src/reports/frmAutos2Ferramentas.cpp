// The editor's commands over the whole report table: the next line with a balance, the filter's
// way back to the line, the search, the export of the report shown to a workbook and the reset.
#include "reports/frmAutos2.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasPesquisa.h"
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
    while (semSaldo(i) && i != ultima)
        ++i;
    MSFG->setTopRow(i > 3 ? i - 2 : 3);
    MSFG->select(i, 1, i, MSFG->Cols() - 1);
    DesenhaMoldura();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmAutos2::Check1_Click()
{
    if (Check1->isChecked())
        FiltroLigado = true;
    const LinhaAuto *l = linha(MSFG->Row());
    const qint64 id = l ? l->id : 0;
    Actualizar();
    if (!Check1->isChecked() && FiltroLigado) {
        for (int r = PrimeiraLinha; r < MSFG->Rows(); ++r) {
            const LinhaAuto *esta = linha(r);
            if (!esta || esta->id != id)
                continue;
            MSFG->select(r, MSFG->Col(), r, MSFG->Col());
            if (r >= 3)
                MSFG->setTopRow(r - 1);
            break;
        }
        FiltroLigado = false;
    }
    DesenhaMoldura();
}

void frmAutos2::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColDescricao, 0);
}

void frmAutos2::ExportaExcel()
{
    const int n = HScroll1->value();
    const QString numero = QString::number(n);
    using Formato = office::CellFormat;
    office::WorkbookWriter livro;
    // Every line of the grid, from the model's numbers, on every other sheet row from row 2.
    int folha = 2;
    for (int r = PrimeiraLinha; r < MSFG->Rows(); ++r, folha += 2) {
        livro.setText(folha, 1, MSFG->TextMatrix(r, ColArt));
        livro.setText(folha, 2, MSFG->TextMatrix(r, ColDescricao));
        livro.setText(folha, 3, MSFG->TextMatrix(r, ColUnidade));
        const LinhaAuto *l = linha(r);
        if (!l)
            continue;
        const double p = l->precoMostrado();
        const double q = l->quantidadeValor();
        const double a = l->autoValor(n);
        auto numeroSe = [&livro, folha](int coluna, bool escreve, double valor) {
            if (escreve)
                livro.setNumber(folha, coluna, valor);
        };
        numeroSe(4, q != 0, q);
        numeroSe(5, p != 0, p);
        numeroSe(6, p != 0 && q != 0, FuncoesPublicas::ArredondaCasas(p * q, DecimaisMoeda));
        numeroSe(7, a != 0, a);
        numeroSe(8, p != 0 && a != 0, FuncoesPublicas::ArredondaCasas(p * a, DecimaisMoeda));
        numeroSe(9, q != 0 || l->saldo() != 0, l->saldoAte(n));
    }
    livro.hideGridlines();
    const QString moeda = QStringLiteral("#,##0.00 \"%1\"").arg(SimboloMoeda.trimmed());
    const double larguras[] = {-1, 30, 6, 10, 10, 10, 10, 10, 10};
    for (int c = 1; c <= 9; ++c) {
        Formato f;
        f.fontSize = 9;
        f.borderRight = true;
        f.borderLeft = c == 1;
        if (c == 1)
            f.vertical = Formato::Vertical::Top;
        if (c == 2)
            f.wrap = true;
        if (c == 4 || c == 7 || c == 9)
            f.horizontal = Formato::Horizontal::Right;
        if (c == 5 || c == 6 || c == 8)
            f.numberFormat = moeda;
        livro.setColumn(c, larguras[c - 1], f);
    }
    Formato cabecalho;
    cabecalho.horizontal = Formato::Horizontal::Centre;
    cabecalho.wrap = true;
    cabecalho.bold = true;
    cabecalho.borderTop = true;
    cabecalho.borderBottom = true;
    livro.setRowFormat(1, 1, 9, cabecalho);
    const QString titulos[] = {QStringLiteral("Artº"),
                               QStringLiteral("Descrição"),
                               QStringLiteral("Un"),
                               QStringLiteral("Quantidade Total"),
                               QStringLiteral("P. Unitário"),
                               QStringLiteral("P. Artigo"),
                               QStringLiteral("Quant. Auto ") + numero,
                               QStringLiteral("P. Art. Auto ") + numero,
                               QStringLiteral("Saldo ") + numero};
    for (int c = 1; c <= 9; ++c)
        livro.setText(1, c, titulos[c - 1]);

    const QString proposto = QFileInfo(CaminhoOrcamento).absoluteDir().filePath(QStringLiteral("Auto de Medição nº ") + numero);
    std::optional<QString> caminho =
        ui::dialogHost().saveFile(QStringLiteral("Gravar Ficheiro Excel"), proposto, QStringLiteral(" (*.xlsx)|*.xlsx"));
    if (!caminho || caminho->isEmpty())
        return;
    if (!caminho->endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        *caminho += QStringLiteral(".xlsx");
    try {
        livro.save(*caminho);
    } catch (const office::WorkbookError &e) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5359) + QStringLiteral("\r\n") + *caminho + QStringLiteral("\r\n\r\n") + e.detail(),
                                       int(ui::MsgButtons::OkOnly) + int(ui::MsgIcon::Exclamation));
    }
}

void frmAutos2::mnureiniciar_Click()
{
    if (RecusaEscrita())
        return;
    const QString pergunta = Linguagens2::Traduz(620) + QStringLiteral("\n\n") + Linguagens2::Traduz(621);
    if (MsgBoxCentrada::MostraMensagem(pergunta, int(ui::MsgButtons::YesNo)) != int(ui::MsgAnswer::Yes))
        return;
    const QString palavra = Linguagens2::Traduz(623);
    const QString pedido = Linguagens2::Traduz(622) + QStringLiteral(" '") + palavra + QStringLiteral("' ") + Linguagens2::Traduz(624);
    if (MsgBoxCentrada::PedeTexto(pedido) != palavra)
        return;
    try {
        db::Transaction t(DbOrcamento);
        if (TabelaAutos::TabelaValida(DbOrcamento, m_tabela))
            DbOrcamento.dropTable(m_tabela);
        t.commit();
    } catch (const std::exception &erro) {
        qWarning() << "frmAutos2: the report table could not be deleted:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, 48);
        return;
    }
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
    for (int n = 1; n <= TabelaAutos::MaximoAutos; ++n)
        if (!ficheiro.hasField(artigos, TabelaAutos::CampoAuto(n)))
            return false;
    return true;
}

} // namespace

void frmAutos2::mnuImportar_Click()
{
    if (precoAuto() != 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(613), int(ui::MsgIcon::Information));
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
                                       int(ui::MsgButtons::YesNo))
        != int(ui::MsgAnswer::Yes))
        return;

    // The file is read through a connection of its own, read-only: a measurement file open in
    // the file-based editor stays as it is.
    db::Database ficheiro;
    try {
        ficheiro = db::Database::open(*escolhido, db::Database::Mode::ReadOnly);
        if (!ferramentasFicheiroAutos(ficheiro))
            ficheiro = db::Database();
    } catch (const std::exception &erro) {
        qWarning() << "frmAutos2: the measurement file could not be opened:" << erro.what();
        ficheiro = db::Database();
    }
    if (!ficheiro.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1008) + QStringLiteral("\n") + *escolhido, int(ui::MsgIcon::Exclamation));
        return;
    }
    try {
        const QString artigos = ficheiro.quotedTable(ficheiro.findTable(QStringLiteral("Artigos")));
        const qint64 noFicheiro = ficheiro.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(artigos)).toLong();
        const qint64 naTabela = DbOrcamento.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(DbOrcamento.quotedTable(m_tabela))).toLong();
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
            if (ficheiro.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT NULL AND %2 <> 0").arg(artigos, campo)).toLong() > 0)
                autos.push_back(n);
        }
        const QStringList base = {QStringLiteral("Ordem"),    QStringLiteral("Art"),      QStringLiteral("Descricao"),
                                  QStringLiteral("Unidade"),  QStringLiteral("Quantidade"), QStringLiteral("PrecoUnitario"),
                                  QStringLiteral("Capitulo"), QStringLiteral("Bold")};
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
        std::vector<qint64> ids;
        for (db::RowReader l(DbOrcamento, QStringLiteral("SELECT ID FROM %1 ORDER BY Ordem, ID").arg(DbOrcamento.quotedTable(m_tabela)));
             l.next();)
            ids.push_back(l.toLong(0));

        db::Transaction t(DbOrcamento);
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
                p.push_back(v.isNull() || (c >= base.size() && v.toDouble() == 0) ? db::Value() : v);
            }
            p.push_back(ids[i]);
            DbOrcamento.execute(sql, p);
        }
        t.commit();
    } catch (const std::exception &erro) {
        qWarning() << "frmAutos2: the measurement file could not be imported:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, 48);
        Actualizar();
        return;
    }
    Actualizar();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(619));
}
