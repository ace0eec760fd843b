// The quantity map's commands: insert, append and remove articles, copy and paste a value, the
// measurement sheet of an article, the right-click menu and the reduction study.

#include "budget/quantities/frmQuantidades.h"

#include "common/VerificacaoOrtografica.h"

#include "budget/engine/EscritaOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/ListasGrelha.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "storage/Ampulheta.h"

#include <QCheckBox>
#include <QDebug>
#include <QLabel>

#include <cmath>
#include <memory>

namespace {

namespace Texto = ListaArtigosTexto;

// The most articles one request can append; a larger answer is reduced to this and not refused.
constexpr int quantMaximoNovos = 40;
constexpr int quantObservacaoMaxima = 250;
constexpr int quantTextoObservacaoLonga = 5195;
constexpr int quantTextoMargens = 5458;
constexpr int quantTextoPerguntaK = 5459;
constexpr int quantTextoForaDoIntervalo = 5460;
constexpr int quantTextoCompensacao = 5461;
constexpr int quantTextoRelatorio = 5462;
constexpr int quantCorFolhaAberta = RGB(192, 192, 255);
constexpr int quantCorDuploClique = RGB(192, 192, 192);

// The name under which the measurement sheet is looked up and created. The menu and AbreMedicoes
// both take it from here, so an entry is offered under the same name that is later opened.
const QString &quantFolha()
{
    static const QString nome = QStringLiteral("frmMedicoes");
    return nome;
}

// The reduction coefficient as typed: a decimal point or comma, whatever the regional settings.
std::optional<double> quantLeCoeficiente(const QString &texto)
{
    QString t = texto.trimmed();
    // Both 0,85 and 0.85 are read as 0.85. A figure with both signs, such as 1.234,5, ends up with
    // two points and is refused. The finite test turns away words such as inf and nan, which can
    // parse as numbers.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A cell's figure as the study reads it: 0 when it is empty or not a number.
double quantCelula(const ui::FlexGrid &g, int r, int c)
{
    return FuncoesPublicas::LeNumero(g.TextMatrix(r, c).trimmed()).value_or(0.0);
}

QString quantMoeda(double v)
{
    return Texto::Moeda(v) + SimboloMoeda;
}

} // namespace

void frmQuantidades::Ok_Click()
{
    close();
}

void frmQuantidades::Imprimir()
{
    FuncoesPublicas::PedeImpressao(this, TipoImpressao());
}

void frmQuantidades::Procurar()
{
    // Both limits are ColDescricao, so only the descriptions are searched. The frame is drawn
    // again because a match can move the current cell.
    FuncoesPublicas::ProcurarTexto(*MSFG, ColDescricao, ColDescricao);
    DesenhaMoldura();
}

// ---- Articles ------------------------------------------------------------------------------

void frmQuantidades::InserirArtigo_Click()
{
    if (ComBloqueio())
        return;
    Ampulheta ampulheta;
    const int r = MSFG->Row(), topo = MSFG->TopRow();
    try {
        // These values serve an empty map: the first article gets order 1 and chapter level 0.
        qint64 ordem = 1;
        int capitulo = 0;
        // The shift and the insertion share one transaction, so a failure between them does not
        // leave a gap in the order.
        db::Transaction t(DbOrcamento);
        // The new article takes the current one's place and chapter level. With orders 1, 2, 3 and
        // the second current, the old ones become 1, 3, 4 and the new one gets 2. Articles may
        // share an order number: of those, the ones with a lower ID than the current article stay
        // where they are.
        if (const MapaQuantidades::Linha *l = linha(r)) {
            ordem = l->ordem;
            capitulo = l->capitulo;
            // The current article and every one after it in Ordem, ID order move one place down.
            DbOrcamento.execute(db::Replacement::batch("the articles after an inserted one move down"), QStringLiteral("UPDATE Artigos SET Ordem = Ordem + 1 WHERE Ordem > ? OR (Ordem = ? AND ID >= ?)"),
                                {ordem, ordem, l->id});
        }
        EscritaOrcamento::NovoArtigoVazio(DbOrcamento, QStringLiteral("Artigos"), ordem, capitulo);
        t.commit();
    } catch (const std::exception &e) {
        MostraFalha(e);
        return;
    }
    // The shift changed the stored order of the later articles, so the map is read again. The same
    // row number is then selected, which is the place the new article took.
    CarregaQuantidades();
    RestauraPosicao(r, topo, ColDescricao);
}

void frmQuantidades::NovoArtigo_Click()
{
    if (ComBloqueio())
        return;
    const auto resposta = MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(2004), Linguagens2::Traduz(2005),
                                                             QStringLiteral("10"));
    if (!resposta)
        return;
    const auto valor = Texto::Numero(*resposta);
    if (!valor || !std::isfinite(*valor))
        return;
    // Half-way answers go to the even neighbour.
    const int n = int(std::nearbyint(std::min(*valor, double(quantMaximoNovos))));
    if (n >= 1) {
        try {
            qint64 ordem = 0;
            int capitulo = 0;
            db::Transaction t(DbOrcamento);
            {
                // The last article gives the starting order and the chapter level for the new
                // ones; with an empty table both stay at 0. The inner block closes the recordset
                // before the insertions begin.
                db::Recordset ultimo = DbOrcamento.openRecordset(
                    QStringLiteral("SELECT Ordem, Capitulo FROM Artigos ORDER BY Ordem DESC, ID DESC"));
                if (!ultimo.eof()) {
                    ordem = ultimo.value(0).toLong();
                    capitulo = int(ultimo.value(1).toLong());
                }
            }
            // One insertion object serves the whole loop. With a last order of 12 and three
            // articles asked for, they get 13, 14 and 15, and a failure in any of them keeps the
            // commit from being reached.
            EscritaOrcamento::InsercaoArtigoVazio insercao(DbOrcamento, QStringLiteral("Artigos"));
            for (int i = 0; i < n; ++i)
                insercao.Insere(++ordem, capitulo);
            t.commit();
        } catch (const std::exception &e) {
            MostraFalha(e);
            return;
        }
    }
    CarregaQuantidades();
    if (MSFG->Rows() > 1 && n >= 1) {
        // The new articles are at the end, so the last row is selected and also asked for as the
        // top row.
        const int ultima = MSFG->Rows() - 1;
        RestauraPosicao(ultima, ultima, ColDescricao);
    }
}

void frmQuantidades::Remover_Click()
{
    const int r = MSFG->Row();
    const MapaQuantidades::Linha *l = linha(r);
    if (!l)
        return;
    if (ComBloqueio())
        return;
    const qint64 id = l->id;
    try {
        // Counts the activities and resources that make up the article. The user is asked to
        // confirm only when there are some; an article without composition is removed at once.
        const qint64 composicao =
            DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgActividades WHERE Artigo = ?"), {id}).toLong()
            + DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ?"), {id}).toLong();
        if (composicao > 0 && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1045), MsgBoxCentrada::Aviso | MsgBoxCentrada::OkCancelar) != MsgBoxCentrada::RespostaOk) {
            if (isVisible())
                MSFG->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The article goes with its measurement lines, as from the unit-price list: lines left
        // behind would count for nothing, or for an article given the same ID later.
        db::Transaction t(DbOrcamento);
        // The table is looked for first, since a budget without it would make the delete fail and
        // stop the whole removal.
        if (DbOrcamento.hasTable(QStringLiteral("Medicoes")))
            DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("Artigo")}, QStringLiteral("DELETE FROM Medicoes WHERE Artigo = ?"), {id});
        DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {id});
        t.commit();
    } catch (const std::exception &e) {
        MostraFalha(e);
        return;
    }
    // After the commit the row is taken out of the vector and out of the grid, which keeps row r
    // paired with m_linhas[r - 1] without a reload: removing row 3 erases index 2. From here l no
    // longer points to the removed article.
    m_linhas.erase(m_linhas.begin() + (r - 1));
    ListasGrelha::RetiraLinha(*MSFG, r);
    CalculaTotais();
    DesenhaMoldura();
}

// ---- Copy and paste ------------------------------------------------------------------------

void frmQuantidades::Copiar()
{
    // Besides the base class's copy, the window remembers the cell's text, row and column, and
    // colar reads those. The row is a number and not an article ID.
    CopiaSeleccao();
    m_copiado = true;
    m_copiaTexto = MSFG->Text();
    m_copiaLinha = MSFG->Row();
    m_copiaColuna = MSFG->Col();
}

void frmQuantidades::colar()
{
    // The current cell becomes the edit cell, and the selection row is made equal to it so that
    // the paste concerns one row.
    LinhaEdicao = MSFG->Row();
    LinhaSeleccao = LinhaEdicao;
    ColunaEdicao = MSFG->Col();
    // A value is pasted only into the same column of another row, and never into the article
    // column.
    if (!m_copiado || m_copiaColuna == ColArt || LinhaEdicao == m_copiaLinha || ColunaEdicao != m_copiaColuna)
        return;
    // The two columns are equal by now. Those before ColReal go on to be written, while the price
    // is let through so that GravaCelula answers with its message.
    if (ColunaEdicao == ColPreco || m_copiaColuna < ColReal) {
        TXT->setText(m_copiaTexto);
        // The paste goes through the edit box and registar, so it meets the same lock, length and
        // number checks as a typed value. The zeros keep the edit cell set above.
        registar(0, 0);
    }
}

// ---- Measurement sheet ---------------------------------------------------------------------

void frmQuantidades::AbreMedicoes()
{
    if (!WindowRegistry::isRegistered(quantFolha())) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    const int r = MSFG->Row();
    MapaQuantidades::Linha *l = linhaEditavel(r);
    if (!l)
        return;
    // The ID is kept because row r may hold another article by the time the sheet closes.
    const qint64 id = l->id;
    QString guardada;
    int revisaoGuardada = 0;
    // The article's observation and review mark as the file holds them now.
    auto le = [&]() {
        try {
            db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT Observacoes, Revisao FROM Artigos WHERE ID = ?"), {id});
            if (rs.eof())
                return false;
            const db::Value obs = rs.value(0);
            // A null observation is read as one space, the same form an emptied one is given after
            // the sheet closes, so leaving it empty does not count as a change.
            guardada = obs.isNull() ? QStringLiteral(" ") : obs.toText();
            revisaoGuardada = int(rs.value(1).toLong());
            return true;
        } catch (const std::exception &e) {
            MostraFalha(e);
            return false;
        }
    };
    if (!le())
        return;
    // These three members are how the window and the sheet exchange data. They are set before the
    // sheet opens, and the total starts at 0 until the sheet reports its own through
    // RecebeTotalQuantidade.
    totalquantidade = 0;
    Observacoes = guardada;
    Revisao = revisaoGuardada;
    MSFG->setBackColorSel(quantCorFolhaAberta);
    MSFG->setForeColorSel(0);
    // The whole row is selected in its own colour, so the article being measured stands out while
    // the sheet is open.
    MSFG->select(r, ColOrdem, r, ColTipoPD);
    {
        // The block ends the sheet's life before the file is read again. Its properties have to be
        // set before runModal, which returns only when the sheet is closed.
        std::unique_ptr<ChildWindow> folha(WindowRegistry::create(quantFolha()));
        if (!folha)
            return;
        folha->setProperty("FrameOrigem", QStringLiteral("frmQuantidades"));
        folha->setProperty("JanelaOrigem", QVariant::fromValue<QObject *>(this));
        folha->setProperty("numeroartigo", id);
        ui::dialogHost().runModal(*folha);
    }
    if (Observacoes.isEmpty())
        Observacoes = QStringLiteral(" ");
    // The file is read a second time, so the comparisons below are with what it holds now and not
    // with what it held when the sheet opened.
    if (!le())
        return;
    QStringList campos;
    db::Params valores;
    if (Observacoes != guardada) {
        if (Observacoes.size() > quantObservacaoMaxima) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(quantTextoObservacaoLonga).arg(quantObservacaoMaxima), MsgBoxCentrada::Aviso);
            // A text over 250 characters cancels the write of both fields, and the members go back
            // to the stored values.
            Observacoes = guardada;
            Revisao = revisaoGuardada;
            return;
        }
        campos << QStringLiteral("Observacoes = ?");
        valores.push_back(Observacoes);
    }
    if (Revisao != revisaoGuardada) {
        campos << QStringLiteral("Revisao = ?");
        valores.push_back(qint64(Revisao));
    }
    if (!campos.isEmpty()) {
        // The ID goes in last because its placeholder comes after those of the SET list. With both
        // fields changed, the statement is UPDATE Artigos SET Observacoes = ?, Revisao = ? WHERE
        // ID = ?, with the values in that order.
        valores.push_back(id);
        try {
            DbOrcamento.execute(db::Replacement::batch("an article's notes and revision from its sheet"), QStringLiteral("UPDATE Artigos SET %1 WHERE ID = ?").arg(campos.join(QStringLiteral(", "))), valores);
        } catch (const std::exception &e) {
            MostraFalha(e);
            return;
        }
    }
    // The line is looked up again because a reload while the sheet was open would have replaced
    // m_linhas. If the row now belongs to another article, nothing is written to it.
    l = linhaEditavel(r);
    if (!l || l->id != id)
        return;
    l->observacoes = Observacoes;
    l->revisao = Revisao;
    l->medido = totalquantidade;
    l->comMedicoes = totalquantidade != 0;
    MSFG->model().setText(r, ColMedida, totalquantidade != 0 ? FuncoesPublicas::FormataNumero(totalquantidade, 2) : QString());
    // The row is painted with the theme's background in place of the default -1. PintaMarcador
    // receives the same colour, so a marker with nothing to show matches the row.
    const int tema = RGB(CorFundoR, CorFundoG, CorFundoB);
    PintaLinha(r, *l, tema);
    PintaMarcador(r, tema);
    // The measured quantity is the quantity to present of a row without one.
    CalculaLinha(r);
    CalculaTotais();
    MSFG->select(r, ColDescricao, r, ColDescricao);
    MSFG->viewport()->update();
}

void frmQuantidades::MSFG_DblClick()
{
    if (MSFG->Rows() <= 1)
        return;
    // AbreMedicoes ends by selecting a single cell, so the full-row highlight comes after it. The
    // row is read afterwards too, as the map may have been reloaded meanwhile.
    AbreMedicoes();
    const int r = MSFG->Row();
    MSFG->setBackColorSel(quantCorDuploClique);
    MSFG->select(r, ColOrdem, r, ColTipoPD);
}

// ---- Right-click menu ----------------------------------------------------------------------

QString frmQuantidades::ContextoMenu() const
{
    // The items of a selection of several rows have no action here: no menu for it.
    return MSFG->Row() == MSFG->RowSel() ? QStringLiteral("Artigos_Autos") : QString();
}

QStringList frmQuantidades::MenuOcultas() const
{
    return {QStringLiteral("mnuia"),        QStringLiteral("mnuir"),        QStringLiteral("mnuatmo"),
            QStringLiteral("mnusub"),       QStringLiteral("aumentanivel"), QStringLiteral("diminuinivel"),
            QStringLiteral("Nverrecursos"), QStringLiteral("Neliminar"),    QStringLiteral("Nunirtexto")};
}

bool frmQuantidades::MenuDisponivel(const QString &palavra) const
{
    // Both words lead to the measurement sheet, so they are available only when that window is
    // registered.
    if (palavra == QLatin1String("editar") || palavra == QLatin1String("medicoes"))
        return WindowRegistry::isRegistered(quantFolha());
    return true;
}

void frmQuantidades::ExecutaMenu(const QString &palavra)
{
    // This entry takes the double-click's path, so the row is left highlighted afterwards. A word
    // not in this list does nothing.
    if (palavra == QLatin1String("editar"))
        MSFG_DblClick();
    else if (palavra == QLatin1String("medicoes"))
        AbreMedicoes();
    else if (palavra == QLatin1String("inserir"))
        InserirArtigo_Click();
    else if (palavra == QLatin1String("remover"))
        Remover_Click();
    else if (palavra == QLatin1String("copiar"))
        Copiar();
    else if (palavra == QLatin1String("colar"))
        colar();
}

// ---- Reduction study -----------------------------------------------------------------------

void frmQuantidades::CalcularK_Click()
{
    const QString quebra = QStringLiteral("\r\n");
    // The study prices the quantities alone: any margin would be reduced with them.
    for (const MapaQuantidades::Linha &l : m_linhas) {
        if (l.margem != 1) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(quantTextoMargens).arg(quebra), MsgBoxCentrada::Ok);
            return;
        }
    }
    const auto resposta =
        MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(quantTextoPerguntaK).arg(quebra, QStringLiteral(";")), QString(), QStringLiteral("1.0"));
    if (!resposta)
        return;
    // An empty or unreadable answer ends the study as a Cancel does: it is not a coefficient of 0.
    const std::optional<double> lido = quantLeCoeficiente(*resposta);
    if (!lido)
        return;
    const double k = *lido;
    // Both ends are accepted: 1 is no reduction and 0 is a full one.
    if (k > 1 || k < 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(quantTextoForaDoIntervalo), MsgBoxCentrada::Ok);
        return;
    }

    ui::FlexGridModel &m = MSFG->model();
    const int linhas = MSFG->Rows();
    auto real = [this](int r) {
        const MapaQuantidades::Linha *l = linha(r);
        // A real quantity marked as unknown counts as 0, so the marker's number never enters the
        // sums.
        return l && l->quantidadeReal != MapaQuantidades::MarcaSemReal ? l->quantidadeReal : 0.0;
    };
    auto preco = [this](int r) {
        const MapaQuantidades::Linha *l = linha(r);
        // An article without cost is priced at 0, in line with its empty price cell.
        return l && l->custo != 0 ? l->preco : 0.0;
    };
    double CV = 0, CM = 0, V1 = 0, V2 = 0, V3 = 0;
    for (int r = 1; r < linhas; ++r) {
        const MapaQuantidades::Linha *l = linha(r);
        const double Q = l ? l->quantidade : 0, R = real(r), P = preco(r);
        // Only an article whose real quantity is below the tender one takes part, and neither of
        // them may be 0. This also keeps Q from being 0 in the division below.
        if (Q * R == 0 || !(R < Q))
            continue;
        const double K1 = R / Q;
        m.setText(r, ColK1, FuncoesPublicas::FormataNumero(K1, 2));
        m.setText(r, ColK2, FuncoesPublicas::FormataNumero(k, 2));
        // With Q 100, R 80, P 10 and k 0.9, K1 is 0.8. CV grows by 20 * 10 * 0.8 * 0.9 = 144 and
        // CM by 100 * 10 * 0.8 * 0.1 = 80.
        CV += (Q - R) * P * K1 * k;
        CM += Q * P * K1 * (1 - k);
    }
    if (CV > 0)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(quantTextoCompensacao)
                                           .arg(FuncoesPublicas::FormataNumero(CV, 2), FuncoesPublicas::FormataNumero(CM, 2)),
                                       MsgBoxCentrada::Ok);
    // The changed proposals use the coefficients as the cells show them, with two decimals.
    auto factor = [&](int r) {
        // An article with both cells empty keeps a factor of 1, while 0.80 and 0.90 give 0.72. A
        // ratio of 2/3 counts here as 0.67, although CV and CM were worked out with the full
        // ratio.
        double f = 1;
        for (int c : {int(ColK1), int(ColK2)})
            if (!MSFG->TextMatrix(r, c).isEmpty())
                f *= quantCelula(*MSFG, r, c);
        return f;
    };
    for (int r = 1; r < linhas; ++r)
        V2 += quantCelula(*MSFG, r, ColTotal) * factor(r);
    for (int r = 1; r < linhas; ++r) {
        const MapaQuantidades::Linha *l = linha(r);
        const double Q = l ? l->quantidade : 0, P = preco(r);
        // E is the real quantity when it is above 0 and not above the tender one; otherwise it is
        // the tender quantity. For a Q of 100, an R of 80 gives 80, while 0 and 120 both give 100.
        // With price 10 and factor 0.72, the first adds 800 to V1 and 576 to V3.
        double E = real(r) > 0 ? real(r) : 0;
        if (E > Q)
            E = 0;
        if (E == 0)
            E = Q;
        V1 += P * E;
        V3 += P * E * factor(r);
    }
    // The two compensations together, 224 in the example above, are added to V2 and V3 to give the
    // report's second figure for each.
    const double C = CV + CM;
    // The first arg call fills nine places and the chained one fills the place left, with CM. The
    // order of the values must follow the numbering in the translated text.
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(quantTextoRelatorio)
                                       .arg(quebra, Label1->text(), quantMoeda(V1), quantMoeda(V2), quantMoeda(V2 + C),
                                            quantMoeda(V3), quantMoeda(V3 + C), Texto::Simples(k), quantMoeda(CV))
                                       .arg(quantMoeda(CM)),
                                   MsgBoxCentrada::Ok);
    MSFG->viewport()->update();
}

void frmQuantidades::VerificacaoOrtografica()
{
    // A locked budget is refused before anything is asked.
    if (ComBloqueio())
        return;
    // The checker works through two functions: one gives the description of a row, empty when
    // there is no such row, and the other stores a correction.
    OrtografiaGrelha alvo(
        *MSFG, ColDescricao,
        [this](int linha) {
            const MapaQuantidades::Linha *l = linhaEditavel(linha);
            return l ? l->descricao : QString();
        },
        [this](int linha, int coluna, const QString &texto) {
            // The edit cell and the selection are moved to the corrected row, as if the text had
            // been typed there. GravaCelula's answer goes back to the checker, so a refused
            // correction is known to it.
            LinhaEdicao = LinhaSeleccao = linha;
            ColunaEdicao = coluna;
            return GravaCelula(linha, coluna, texto);
        });
    ::VerificacaoOrtografica::Verifica(alvo);
}
