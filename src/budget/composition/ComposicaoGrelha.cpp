/*
 * Fills the nine-column composition grid and carries the edit of one cell to the database.
 * PreparaGrelha sizes the grid that Cabecalhos then labels, and CarregaLinha fills one row,
 * passing its prices to MostraPrecoLinha and its height to AjustaAlturaLinha. Prices in a
 * LinhaActividade are in escudos and are divided by DivisorMoeda only for display.
 * MontantesAceites and ArtigosAceitam only answer whether a value fits, and GravaCampo does not
 * call them, so a caller has to ask before it writes. The grid, the measuring label and the
 * carried group name all belong to the caller.
 */
#include "budget/composition/ComposicaoGrelha.h"
#include "budget/ListasGrelha.h"

#include "budget/engine/MontantesArtigos.h"

#include "budget/list/ListaArtigosTexto.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/db/DbError.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QDebug>
#include <QLabel>

#include <algorithm>
#include <memory>

namespace ComposicaoGrelha {

// Leaves only the heading row. CarregaLinha adds no rows, so row r must exist before it is called.
// Word wrap has to stay on for the heights set by AjustaAlturaLinha to make sense.
void PreparaGrelha(ui::FlexGrid &grelha)
{
    grelha.setCols(NumColunas);
    grelha.setRows(1);
    grelha.setFixedRows(1);
    grelha.setFixedCols(0);
    grelha.setWordWrap(true);
}

void Cabecalhos(ui::FlexGrid &grelha, int larguraPreco, int alinhamentoNumeros)
{
    // Both arrays are indexed by Colunas, so a new column needs an entry in each at the same
    // position. A text number of 0 gives a blank heading, and a width of 0 hides the column, as
    // for ColId and ColPrecoSimples.
    const int textos[NumColunas] = {3006, 0, 3007, 3008, 3009, 3010, 3011, 3012, 0};
    const int larguras[NumColunas] = {0, 350, 700, 3000, 330, 780, larguraPreco, larguraPreco, 0};
    for (int c = 0; c < Colunas::NumColunas; ++c) {
        grelha.setTextMatrix(0, c, textos[c] ? Linguagens2::Traduz(textos[c]) : QString());
        // The name column keeps the width the layout gave it.
        if (c != ColNome || grelha.ColWidth(c) <= 0)
            grelha.setColWidth(c, larguras[c]);
        grelha.setFixedAlignment(c, 4);
    }
    for (int c : {ColGrupo, ColNome})
        grelha.setColAlignment(c, 1);
    for (int c : {ColQuantidade, ColPreco, ColTotal})
        grelha.setColAlignment(c, alinhamentoNumeros);
}

void CarregaLinha(ui::FlexGrid &grelha, QLabel &medida, int r, const MotorPrecos::LinhaActividade &l,
                  const std::vector<std::pair<qint64, QString>> &grupos, QString &grupoi, bool grupoDosRecursos)
{
    using ui::FlexCellStyle;
    ui::FlexGridModel &m = grelha.model();
    QString nomeGrupo;
    // An ID missing from grupos leaves the name empty: the cell stays blank and grupoi is
    // untouched. Rows must be loaded from top to bottom, because grupoi carries over: an activity
    // in "Pinturas" followed by one in "n/a" shows "Pinturas" on both.
    for (const auto &[id, nome] : grupos)
        if (id == l.grupo)
            nomeGrupo = nome;
    const bool semGrupo = nomeGrupo == QLatin1String("n/a");
    m.setText(r, ColId, QString::number(l.componente));
    if (l.actividade) {
        if (!nomeGrupo.isEmpty() && !semGrupo)
            grupoi = nomeGrupo;
        m.setText(r, ColTipo, QStringLiteral("Ac"));
        m.setText(r, ColGrupo, semGrupo ? grupoi : nomeGrupo);
        m.changeStyles(r, ColTipo, r, ColTotal, [](FlexCellStyle &s) { s.foreColor = RGB(128, 64, 0); });
        m.changeStyles(r, ColTipo, r, ColTipo, [](FlexCellStyle &s) { s.bold = 1; });
    } else {
        // Types 0 to 4 map to texts 3001 to 3005, so type 3 shows text 3004; a type outside that
        // range shows nothing.
        m.setText(r, ColTipo, l.tipo >= 0 && l.tipo <= 4 ? Linguagens2::Traduz(3001 + l.tipo) : QString());
        m.setText(r, ColGrupo, nomeGrupo);
        if (grupoDosRecursos && !nomeGrupo.isEmpty() && !semGrupo)
            grupoi = nomeGrupo;
    }
    m.setText(r, ColNome, l.nome);
    m.setText(r, ColUnidade, l.unidade);
    m.setText(r, ColQuantidade, ListaArtigosTexto::Simples(l.quantidade));
    const bool sublinhado = l.utilizacoes > 1;
    m.changeStyles(r, ColPreco, r, ColPreco, [sublinhado](FlexCellStyle &s) { s.underline = sublinhado ? 1 : -1; });
    grelha.setRowData(r, l.ligacao);
    MostraPrecoLinha(grelha, r, l);
    AjustaAlturaLinha(grelha, medida, r, l.nome);
}

void MostraPrecoLinha(ui::FlexGrid &grelha, int r, const MotorPrecos::LinhaActividade &l)
{
    // A price of 400 with a divisor of 200 and a quantity of 3 shows 2 and 6. The total comes from
    // the undivided precision of the unit price, not from its formatted text, and a zero divisor
    // shows 0 instead of dividing.
    const double unitario = DivisorMoeda != 0 ? l.preco / DivisorMoeda : 0;
    grelha.setTextMatrix(r, ColPreco, ListaArtigosTexto::Moeda(unitario));
    grelha.setTextMatrix(r, ColTotal, ListaArtigosTexto::Moeda(unitario * l.quantidade));
    grelha.setTextMatrix(r, ColPrecoSimples, ListaArtigosTexto::Simples(unitario));
}

void AjustaAlturaLinha(ui::FlexGrid &grelha, QLabel &medida, int r, const QString &nome)
{
    // The label must take the grid's font before it measures, or the wrap would differ. The added
    // dots make the text slightly longer than the name, leaving room for a tight last line. The
    // width is at least 1 pixel, and a negative measure counts as 0, which leaves just the margin
    // of 80 twips.
    medida.setFont(grelha.font());
    medida.setText(nome + QStringLiteral("...."));
    const int largura = std::max(1, ui::twips::toPixelsX(grelha.ColWidth(ColNome)));
    const int altura = ui::twips::fromPixelsY(std::max(medida.heightForWidth(largura), 0)) + 80;
    if (altura != grelha.RowHeight(r))
        grelha.setRowHeight(r, altura);
}

void MostraFalhaEscrita(const char *janela, const std::exception &erro)
{
    // An exception that is not a DbError gives null here and ends in the general message.
    const auto *db = dynamic_cast<const db::DbError *>(&erro);
    qWarning() << janela << ": a write failed:" << erro.what();
    if (db && db->code() == db::ErrorCode::ReadOnly)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
    else
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
}

QString DataPreco()
{
    return Relogio::Hoje().toString(QStringLiteral("dd-MM-yyyy"));
}

bool MontantesAceites(const std::vector<MotorPrecos::LinhaActividade> &linhas, const MotorPrecos::LinhaActividade &l,
                      bool quantidade, double valor)
{
    // A quantity belongs to one link, so one product is enough. A price is tested against each
    // line with the same component: 50 with quantities 2 and 10 tests 100 and 500. The actividade
    // flag is compared too, because activities and resources have separate IDs that may coincide.
    if (quantidade)
        return FuncoesPublicas::MontanteAceite(valor * l.preco);
    for (const MotorPrecos::LinhaActividade &outra : linhas)
        if (outra.actividade == l.actividade && outra.componente == l.componente
            && !FuncoesPublicas::MontanteAceite(outra.quantidade * valor))
            return false;
    return true;
}

bool ArtigosAceitam(db::Database &base, TabelasOrcamento::Conjunto conjunto, const QString &tabela, qint64 id,
                    const QString &campo, const db::Value &valor, const QString &texto)
{
    try {
        if (MontantesArtigos::AlteracaoAceite(base, conjunto, tabela, id, campo, valor))
            return true;
    } catch (const std::exception &erro) {
        qWarning() << "ComposicaoGrelha: the articles' amounts could not be checked:" << erro.what();
        return true;
    }
    FuncoesPublicas::AvisaNumeroGrande(texto);
    return false;
}

int TamanhoCampo(db::Database &base, const QString &tabela, const QString &campo)
{
    // An unknown table or field also gives 0, so callers cannot tell it from a field without a
    // limit.
    if (const auto def = base.tableDef(tabela))
        for (const auto &f : def->fields)
            if (f.name.compare(campo, Qt::CaseInsensitive) == 0)
                return f.size;
    return 0;
}

bool GravaCampo(db::Database &base, const QString &tabela, qint64 id, const QString &campo, const db::Value &lido,
                const db::Value &valor, bool comData, const QString &janela, const ui::FlexGrid &grelha, int linha, int coluna,
                const QString &texto)
{
    // Opened before the save, because RegistarAnular receives it as the row's earlier state; the
    // undo step is recorded only once the save has succeeded.
    db::Recordset antes = base.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(base.quotedTable(tabela)), {id});
    db::LoadedRecord registo = ListasGrelha::RegistoLido(tabela, id, {{campo, lido}});
    registo.set(campo, valor);
    if (comData)
        registo.set(QStringLiteral("Data"), DataPreco());
    const db::SaveResult gravado = registo.save(base);
    if (!gravado.saved()) {
        // The value now stored, as the grid shows it: a price in the display currency, a
        // quantity as a number, a group by its name.
        const auto mostra = [&base, campo](const db::Value &v) {
            if (campo.compare(QLatin1String("PrecoUnitario"), Qt::CaseInsensitive) == 0)
                return ListaArtigosTexto::Moeda(DivisorMoeda != 0 ? v.toDouble() / DivisorMoeda : 0);
            // The prefix match covers both QuantidadeActividade and QuantidadeRecurso.
            if (campo.startsWith(QLatin1String("Quantidade"), Qt::CaseInsensitive))
                return ListaArtigosTexto::Simples(v.toDouble());
            if (campo.compare(QLatin1String("Grupo"), Qt::CaseInsensitive) == 0)
                return base.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {v}).toText();
            return v.toText();
        };
        MensagemGravacao::Avisa(gravado, {{campo, grelha.TextMatrix(0, coluna).trimmed(), mostra}});
        return false;
    }
    FuncoesPublicas::RegistarAnular(base.path(), tabela, antes, janela, linha, coluna, texto);
    return true;
}

bool AbreEditorActividade(const QWidget &opener, const MotorPrecos::LinhaActividade &l, const QVariantMap &membros,
                          double *precoTotal)
{
    namespace tw = ui::twips;
    const QString editor = QStringLiteral("frmActvRec");
    if (!WindowRegistry::isRegistered(editor))
        return false;
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(editor));
    if (!janela)
        return false;
    // The unique_ptr owns the window, and PrecoTotal is read after it closes; deletion on close
    // would leave both with a dead object.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->setProperty("NumeroActividadeSeleccionada", l.componente);
    janela->setProperty("estaLeft", tw::left(opener) + 300);
    janela->setProperty("estaTop", tw::top(opener) + 300);
    // Applied after the default position so that membros can override it, and before runModal so
    // that the editor has the values when it opens.
    for (auto it = membros.cbegin(); it != membros.cend(); ++it)
        janela->setProperty(it.key().toUtf8().constData(), it.value());
    janela->setWindowTitle(l.nome);
    ui::dialogHost().runModal(*janela);
    if (precoTotal)
        *precoTotal = janela->property("PrecoTotal").toDouble();
    return true;
}

} // namespace ComposicaoGrelha
