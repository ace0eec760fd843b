// Bringing a revised unit-price list back from a workbook: the list window reads it, makes the
// backup, asks about each differing row and keeps its grid in step with each change; the caller
// closes the windows and opens the list again afterwards.

#include "budget/list/frmArtigos.h"

#include "budget/exchange/ActualizacaoLista.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/exchange/frmActualizarLista.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/gravacao/FalhaLivro.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "storage/Ampulheta.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Finds the grid row whose RowData holds the article's id, or -1 when none does. A row number goes
// stale as soon as a row is added or removed above it, so the callbacks below look the row up
// again each time instead of keeping it.
int actualizarLinhaDoArtigo(const ui::FlexGrid &grelha, qint64 id)
{
    // Row 0 is the heading, so a row that is found is 1 or more and callers can test for > 0.
    for (int r = 1; r < grelha.Rows(); ++r)
        if (grelha.RowData(r) == id)
            return r;
    return -1;
}

} // namespace

// Where the article stands in the grid: its code with its level marks, its texts and quantity.
void frmArtigos::MostraArtigoActualizado(int linha, const ActualizacaoLista::Artigo &a)
{
    // The QString constructor repeats the mark capitulo times: level 2 with code 1.3 shows as
    // »»1.3, level 0 shows the bare code.
    MSFG->setTextMatrix(linha, ColArt, QString(a.capitulo, QChar(0xBB)) + a.art);
    MSFG->setTextMatrix(linha, ColDescricao, a.descricao);
    MSFG->setTextMatrix(linha, ColUnidade, a.unidade);
    MSFG->setTextMatrix(linha, ColQuantidade, ListaArtigosTexto::Simples(a.quantidade));
}

// The order matters: everything that can refuse comes first, then the reading, the user's consent
// and the backup, and only then Executa. Each early return before Executa leaves the grid as it
// was.
void frmArtigos::actualizarlista(const QString &caminho)
{
    using namespace ActualizacaoLista;
    if (MSFG->Rows() <= 1)
        return;
    // While re-budgeting the list shows the RO copies; the update works on the budget's own
    // articles, so the two would not match.
    if (ModoReorcamentacao) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5374), MsgBoxCentrada::Aviso);
        return;
    }
    if (RecusaOrcamentoBloqueado())
        return;

    // The whole workbook is read and checked before anything is copied or changed.
    office::Sheet folha;
    // The Ampulheta is destroyed before the handler runs, so it is gone by the time the message
    // shows.
    try {
        Ampulheta ampulheta;
        folha = LeLivro(caminho);
    } catch (const office::WorkbookError &e) {
        MsgBoxCentrada::MostraMensagem(FalhaLivro::Texto(e, 5370) + QStringLiteral("\r\r") + QDir::toNativeSeparators(caminho),
                                       MsgBoxCentrada::Aviso);
        return;
    }
    if (const auto ilegivel = ValorIlegivel(folha)) {
        // The pair holds the row and a column counted from 1, turned into its letter: column 3
        // gives 'A' + 3 - 1, which is C. This holds for columns 1 to 26.
        MsgBoxCentrada::MostraMensagem(
            Linguagens2::Traduz(5371).arg(ilegivel->first).arg(QChar(u'A' + ilegivel->second - 1)),
            MsgBoxCentrada::Aviso);
        return;
    }
    QString pergunta = Linguagens2::Traduz(4061) + folha.name;
    if (folha.rowsBeyondCap)
        pergunta += QStringLiteral("\r\r") + Linguagens2::Traduz(5372).arg(LinhaLimite);
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::OkCancelar) != MsgBoxCentrada::RespostaOk)
        return;

    // Without a backup the update does not start; nothing has been written to the articles yet at
    // this point.
    try {
        Ampulheta ampulheta;
        CriaCopia(DbOrcamento, CaminhoCopia(DbOrcamento.path()));
    } catch (const std::exception &e) {
        qWarning() << "frmArtigos: the backup before the list update failed:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5373), MsgBoxCentrada::Aviso);
        return;
    }
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(507));

    const QLocale local = FuncoesPublicas::regionalSettings();
    Actualizacao actualizacao(DbOrcamento, folha, local);
    // The window's setting goes in here and is read back after the run, so an answer given in the
    // dialog carries over to the next update from this window.
    actualizacao.naoPerguntar = NaoPerguntar;
    actualizacao.decide = [this, &local](const Diferenca &d, bool caixa) {
        // A difference may carry no article, and then no row is selected before the dialog opens.
        if (const int linha = d.artigo ? actualizarLinhaDoArtigo(*MSFG, d.artigo->id) : -1; linha > 0) {
            MSFG->setRow(linha);
            MSFG->setRowSel(linha);
            // Keeps five rows of context above the selected one: row 7 puts row 2 at the top. Rows
            // 1 to 6 leave the scrolling alone.
            if (linha > 6)
                MSFG->setTopRow(linha - 5);
            MSFG->setCol(1);
            MSFG->setColSel(MSFG->Cols() - 1);
        }
        frmActualizarLista dialogo(this);
        dialogo.Prepara(d, caixa, local);
        ui::dialogHost().runModal(dialogo);
        actualizarListaOpcao = dialogo.actualizarListaOpcao;
        return Decisao{dialogo.actualizarListaOpcao, dialogo.NaoPerguntar};
    };
    actualizacao.confirmaEliminar = [](const Artigo &) {
        return MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17737), MsgBoxCentrada::OkCancelar)
               == MsgBoxCentrada::RespostaOk;
    };
    actualizacao.substituido = [this](const Artigo &a, int) {
        if (const int linha = actualizarLinhaDoArtigo(*MSFG, a.id); linha > 0)
            MostraArtigoActualizado(linha, a);
    };
    actualizacao.inserido = [this](const Artigo &a, int posicao) {
        // Before the article that was at this place, or at the end.
        int linha = MSFG->Rows();
        // The article list is reached through the member pointer set just before Executa. A
        // position at or past its end, or an article with no row, leaves the new row at the
        // bottom.
        if (std::size_t(posicao) < actualizacaoArtigos->size())
            if (const int seguinte = actualizarLinhaDoArtigo(*MSFG, (*actualizacaoArtigos)[std::size_t(posicao)].id); seguinte > 0)
                linha = seguinte;
        MSFG->AddItem(QString(), linha);
        // The id must be on the row at once, since later callbacks find it by RowData alone.
        MSFG->setRowData(linha, a.id);
        MSFG->setTextMatrix(linha, ColId, QString::number(a.id));
        MostraArtigoActualizado(linha, a);
        // m_totais is indexed by grid row, so a blank entry goes in at the same index. A new row 4
        // moves the old entry 4 to 5, along with its article. The test keeps the insertion within
        // the vector.
        if (std::size_t(linha) <= m_totais.size())
            m_totais.insert(m_totais.begin() + linha, TotaisLinha{});
    };
    actualizacao.eliminado = [this](const Artigo &a, int) {
        if (const int linha = actualizarLinhaDoArtigo(*MSFG, a.id); linha > 0) {
            RetiraLinhas(linha, linha);
            CalculaTotais();
        }
    };
    // The main window's progress bar follows the workbook row.
    actualizacao.progresso = [&folha](int linha) {
        // The total is at least 20 above the current row, so the bar stays short of full: row 50
        // of 200 shows as 50 of 220. The 0, 0 call after the run resets it.
        JanelaPrincipal::MostraProgresso(linha, std::max(folha.lastRow(), linha) + 20);
    };
    actualizacaoArtigos = &actualizacao.artigos();

    Resultado r;
    {
        Ampulheta ampulheta;
        MSFG->setRedraw(false);
        r = actualizacao.Executa();
        JanelaPrincipal::MostraProgresso(0, 0);
        MSFG->setRedraw(true);
    }
    // The list belongs to the local actualizacao, so the pointer must not outlive this call.
    actualizacaoArtigos = nullptr;
    NaoPerguntar = actualizacao.naoPerguntar;

    if (!r.esgotada && r.falha.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(508));
    if (!r.diferencaEncontrada)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(509));
    // The log is offered before the failure is reported, so a run that stopped midway can still
    // leave a record of its entries.
    if (!r.registo.empty()) {
        const QString registo = CaminhoRegisto(caminho);
        // The question is asked only when the file already exists; a new log is written straight
        // away.
        const bool grava = !QFileInfo::exists(registo)
                           || MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5375).arg(QDir::toNativeSeparators(registo)),
                                                             MsgBoxCentrada::PerguntaSimNao)
                                  == MsgBoxCentrada::Sim;
        if (grava) {
            try {
                GravaRegisto(r.registo, registo);
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(510) + QLatin1Char(' ') + QDir::toNativeSeparators(registo));
            } catch (const std::exception &e) {
                qWarning() << "frmArtigosActualizarLista: the log could not be written:" << e.what();
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5378) + QStringLiteral("\r\r") + Linguagens2::CausaTraduzida(e),
                                               MsgBoxCentrada::Aviso);
            }
        }
    }
    if (!r.falha.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5376).arg(r.linhaFalha) + QStringLiteral("\r\r") + r.falha,
                                       MsgBoxCentrada::Aviso);
    else
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(511));
}
