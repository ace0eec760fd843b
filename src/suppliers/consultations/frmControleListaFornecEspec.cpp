/*
 * Lists the specialties in an upper grid and the suppliers of the ticked ones in a lower grid, and
 * turns the ticked suppliers into an e-mail draft. The ticks live in the grid cells alone: a "V"
 * in the upper grid decides what CarregaFornecedores reads, a "V" in the lower one whom
 * email_Click writes to, and loading a grid again drops its ticks. m_especialidades and
 * m_fornecedores hold the rows as read, entry r - 1 for grid row r, so list and grid must change
 * together. Edits to a specialty are stored at once by gravaEspecialidade. Once a draft has
 * opened, the suppliers asked are left in PedidoCotacao::Resultado() and the window closes.
 */
#include "suppliers/consultations/frmControleListaFornecEspec.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "suppliers/JanelasFornecedores.h"
#include "suppliers/data/PedidoCotacao.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tw = ui::twips;
using SelecaoFornecedores::Tipo;

namespace {

constexpr int kEspecFalha = 6311;
constexpr int kEspecRascunhoFalhou = 6309;
const int kEspecCinzaMO = RGB(200, 200, 200);
const int kEspecReferenciado = RGB(230, 220, 190);
const int kEspecVermelho = RGB(255, 0, 0);
const int kEspecEncerrado = RGB(210, 210, 210);

// Opens the control database for one operation. The path comes from PastaControlo at each call, so
// showEvent must have read that setting first. Callers open it inside their try block, where a
// failure to open is reported like a failure to read or write.
db::Database espBase(db::Database::Mode modo = db::Database::Mode::ReadWrite)
{
    return db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), modo);
}

void espFalha(const std::exception &erro)
{
    // The log gets the raw error text, the user a translated cause.
    qWarning() << "frmControleListaFornecEspec:" << erro.what();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEspecFalha).arg(Linguagens2::CausaTraduzida(erro)), MsgBoxCentrada::Aviso);
}

} // namespace

frmControleListaFornecEspec::frmControleListaFornecEspec(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmControleListaFornecEspec"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8353));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    MSFG2 = new ui::FlexGrid(this);
    MSFG2->setObjectName(QStringLiteral("MSFG2"));
    Inserir = CommandB::Novo(Linguagens2::Traduz(8384), "Inserir", this, true);
    NovoFornec = CommandB::Novo(Linguagens2::Traduz(8385), "NovoFornec", this, true);
    email = CommandB::Novo(Linguagens2::Traduz(8386), "email", this, true);
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    const QString nome = objectName();
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(NovoFornec, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "NovoFornec_Click", [&] { NovoFornec_Click(); }); });
    connect(email, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "email_Click", [&] { email_Click(); }); });
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    // The signal's own arguments are dropped: the handler needs the cell under the pointer, which
    // the grid is asked for at that moment.
    connect(MSFG2, &ui::FlexGrid::MouseDown, this, [this, nome](int, int, double, double) {
        GuardaEvento(nome, "MSFG2_MouseDown", [&] { MSFG2_MouseDown(MSFG2->MouseRow(), MSFG2->MouseCol()); });
    });
    connect(MSFG2, &ui::FlexGrid::DblClick, this, [this, nome] { GuardaEvento(nome, "MSFG2_DblClick", [&] { MSFG2_DblClick(); }); });
    // Remembers which grid had the focus last, as MouseWheel scrolls that one.
    connect(MSFG, &ui::FlexGrid::GotFocus, this, [this] { m_grelhaRoda = MSFG; });
    connect(MSFG2, &ui::FlexGrid::GotFocus, this, [this] { m_grelhaRoda = MSFG2; });

    // The specialties over the suppliers, the commands below them, "Sair" at the right.
    auto *janela = new QVBoxLayout(this);
    janela->addWidget(MSFG, 1);
    janela->addWidget(MSFG2, 1);
    auto *fundo = BarraBotoes::Linha({Ok}, {Inserir, NovoFornec, email});
    janela->addLayout(fundo);

    MSFG->setCols(NumeroColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    // Caption numbers by column index; a column added or moved must be matched here and in the
    // shares of Form_Resize.
    const int cabecalhos[] = {3006, 8387, 3007, 590, 8388};
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhos[c]));
    MSFG->setColAlignment(colMO, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setColAlignment(colGrupo, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(colEspecialidade, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(colSel, ui::FlexGrid::flexAlignCenterCenter);
    MSFG2->setCols(NumeroColunasF);
    MSFG2->setRows(1);
    MSFG2->setFixedRows(1);
    MSFG2->setFixedCols(1);
    MSFG2->setWordWrap(true);
    const int cabecalhosF[] = {3006, 4039, 8351, 8352, 8388, 8389, 7233};
    for (int c = 0; c < NumeroColunasF; ++c)
        MSFG2->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhosF[c]));
    for (int c : {int(fEmpresa), int(fLocalidade), int(fEmail), int(fObs)})
        MSFG2->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    MSFG2->setColAlignment(fSel, ui::FlexGrid::flexAlignCenterCenter);
    Label->setWordWrap(true);

    // Typing is confined to group and specialty. The labour mark and the tick lie outside this
    // range and are toggled by MSFG_MouseDown.
    PrimeiraColunaEditavel = colGrupo;
    UltimaColunaEditavel = colEspecialidade;
    GravaApenasLinhaEdicao = true;
    resize(QSize(tw::toPixelsX(12000), tw::toPixelsY(9000)).expandedTo(minimumSizeHint()));
}

void frmControleListaFornecEspec::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (m_carregada)
        return;
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    PastaModelosFornecimentos = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaModelofornecimentos"));
    for (ui::FlexGrid *g : {MSFG, MSFG2})
        g->setRowHeight(0, 1000);
    Ok->setCaption(Linguagens2::Traduz(204));
    // The labour-supplier mark and the suppliers' notes are this window's to add.
    const BaseControlo::Relatorio r = AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::SelecaoFornecedores);
    // Loading waits for the update of the tables above; when the database does not open, the grid
    // is left with its header alone.
    if (r.abre)
        CarregaEspecialidades();
    Form_Resize();
}

bool frmControleListaFornecEspec::event(QEvent *evento)
{
    // Each return to the window puts the cursor in the labour column, outside the typed ones, on
    // the row it was on. The event still goes on to the base class.
    if (evento->type() == QEvent::WindowActivate && m_carregada && MSFG->isVisible()) {
        MSFG->setCol(colMO);
        MSFG->setFocus(Qt::ActiveWindowFocusReason);
    }
    return JanelaGrelha::event(evento);
}

void frmControleListaFornecEspec::Form_Resize()
{
    const double partes[NumeroColunas] = {0, 0.10, 0.35, 0.48, 0.07};
    // 320 twips are held back and the rest is shared: a grid 10320 wide leaves 10000, giving
    // columns of 0, 1000, 3500, 4800 and 700. The max keeps a very narrow grid from producing
    // negative widths.
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(partes[c] * w)));
    const double partesF[NumeroColunasF] = {0, 0.25, 0.18, 0.18, 0.06, 0, 0.33};
    const double w2 = std::max(tw::width(*MSFG2) - 320, 0);
    for (int c = 0; c < NumeroColunasF; ++c)
        MSFG2->setColWidth(c, int(std::lround(partesF[c] * w2)));
    JanelaGrelha::Form_Resize();
}

void frmControleListaFornecEspec::CarregaEspecialidades()
{
    {
        // The inner block ends the life of carga before the grid is made visible below.
        const CargaGrelha carga(*MSFG);
        MSFG->setRows(1);
        m_especialidades.clear();
        try {
            db::Database base = espBase(db::Database::Mode::ReadOnly);
            m_especialidades = SelecaoFornecedores::Especialidades(base);
        } catch (const std::exception &erro) {
            // A read that fails leaves an empty list, so the grid shrinks to its header and no row
            // lacks an entry in m_especialidades.
            m_especialidades.clear();
            espFalha(erro);
        }
        MSFG->setRows(1 + int(m_especialidades.size()));
        for (int r = 1; r < MSFG->Rows(); ++r) {
            const SelecaoFornecedores::Especialidade &e = m_especialidades[std::size_t(r - 1)];
            MSFG->setTextMatrix(r, colId, QString::number(e.id));
            MSFG->setTextMatrix(r, colMO, e.maoDeObra ? QStringLiteral("MO") : QString());
            MSFG->setTextMatrix(r, colGrupo, e.grupo);
            MSFG->setTextMatrix(r, colEspecialidade, e.nome);
            MSFG->setRowData(r, e.id);
            // Reads the mark from the cell, so it has to follow the line that writes it.
            pintaEspecialidade(r);
        }
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    }
    MSFG->setVisible(true);
}

void frmControleListaFornecEspec::pintaEspecialidade(int linha)
{
    const bool mo = MSFG->TextMatrix(linha, colMO) == QLatin1String("MO");
    // The -1 matters as much as the grey: it takes the colour off a row whose mark has just been
    // removed.
    MSFG->model().changeStyles(linha, 0, linha, NumeroColunas - 1, [mo](ui::FlexCellStyle &s) { s.backColor = mo ? kEspecCinzaMO : -1; });
}

std::vector<qint64> frmControleListaFornecEspec::especialidadesEscolhidas() const
{
    std::vector<qint64> ids;
    // The ID comes from the list and not from the cell, which relies on row r and entry r - 1
    // being the same specialty. With rows 2 and 5 ticked, the result holds the IDs of entries 1
    // and 4.
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (MSFG->TextMatrix(r, colSel) == QLatin1String("V"))
            ids.push_back(m_especialidades[std::size_t(r - 1)].id);
    return ids;
}

void frmControleListaFornecEspec::CarregaFornecedores()
{
    {
        const CargaGrelha carga(*MSFG2);
        MSFG2->setRows(1);
        m_fornecedores.clear();
        const std::vector<qint64> ids = especialidadesEscolhidas();
        // With nothing ticked the database is not opened and the lower grid is simply emptied.
        if (!ids.empty()) {
            try {
                db::Database base = espBase(db::Database::Mode::ReadOnly);
                m_fornecedores = SelecaoFornecedores::Fornecedores(base, ids);
            } catch (const std::exception &erro) {
                m_fornecedores.clear();
                espFalha(erro);
            }
        }
        MSFG2->setRows(1 + int(m_fornecedores.size()));
        // Label serves here to measure text: it takes the width of the notes column less 100
        // twips, and never less than 100, so that its wrapping follows the column's.
        tw::setWidth(*Label, std::max(MSFG2->ColWidth(fObs) - 100, 100));
        for (int r = 1; r < MSFG2->Rows(); ++r) {
            const SelecaoFornecedores::Linha &l = m_fornecedores[std::size_t(r - 1)];
            MSFG2->setTextMatrix(r, fCodigo, QString::number(l.codigo));
            MSFG2->setTextMatrix(r, fEmpresa, l.nome);
            MSFG2->setTextMatrix(r, fLocalidade, l.localidade);
            MSFG2->setTextMatrix(r, fEmail, l.email);
            MSFG2->setTextMatrix(r, fTipo, l.tipo == Tipo::Registado ? QStringLiteral("FE") : QStringLiteral("FP"));
            MSFG2->setTextMatrix(r, fObs, l.observacoes);
            pintaFornecedor(r);
            if (l.primeira) {
                // The first row of a supplier is as tall as its note wrapped in its column.
                Label->setText(l.observacoes + QStringLiteral("...."));
                // heightForWidth answers in pixels while the grid counts in twips: at 15 twips to
                // the pixel, a note 40 pixels high gives a row of 630.
                MSFG2->setRowHeight(r, tw::fromPixelsY(Label->heightForWidth(Label->width())) + 30);
            }
        }
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG2);
        // Parks the cursor on the header, so that no supplier is current after a load;
        // MSFG2_DblClick ignores that row.
        MSFG2->setRow(0);
        MSFG2->setCol(0);
    }
    MSFG2->setVisible(true);
}

void frmControleListaFornecEspec::pintaFornecedor(int linha)
{
    const SelecaoFornecedores::Linha &l = m_fornecedores[std::size_t(linha - 1)];
    // An excluded or closed supplier has all its rows struck through, but italics on the first one
    // alone.
    const bool riscado = l.excluida || l.encerrada;
    int cor = -1;
    if (l.excluida)
        cor = kEspecVermelho;
    // Tested after the exclusion so that it wins on the first row: a supplier both excluded and
    // closed has a grey first row and red ones below. One that is only closed keeps the default
    // text colour on its other rows.
    if (l.encerrada && l.primeira)
        cor = kEspecEncerrado;
    const bool referenciado = l.tipo == Tipo::Referenciado;
    const bool italico = riscado && l.primeira;
    MSFG2->model().changeStyles(linha, 0, linha, NumeroColunasF - 1, [&](ui::FlexCellStyle &s) {
        if (referenciado)
            s.backColor = kEspecReferenciado;
        if (riscado) {
            s.strikethrough = 1;
            s.italic = italico ? 1 : -1;
            s.foreColor = cor;
        }
    });
}

void frmControleListaFornecEspec::Actualizar()
{
    CarregaEspecialidades();
    MSFG->setRedraw(true);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmControleListaFornecEspec::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, colGrupo, colEspecialidade);
}

void frmControleListaFornecEspec::Copiar()
{
    // The copy is held in members and not on the clipboard, together with its cell, because colar
    // needs to know where the text came from.
    m_copiaTexto = MSFG->TextMatrix(MSFG->Row(), MSFG->Col());
    m_copiaLinha = MSFG->Row();
    m_copiaColuna = MSFG->Col();
}

void frmControleListaFornecEspec::colar()
{
    const int r = MSFG->Row();
    const int c = MSFG->Col();
    // Only a typed column of another specialty takes the copied text.
    if (m_copiaLinha < 0 || r < 1 || c != m_copiaColuna || r == m_copiaLinha || c < colGrupo || c > colEspecialidade)
        return;
    // A group copied from row 3 can go to the group of row 5, but not to that row's specialty nor
    // back onto row 3. The paste is stored at once, like a typed change.
    GravaCelula(r, c, m_copiaTexto);
}

void frmControleListaFornecEspec::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // The keys handled here return before the base class sees them. Where KeyCode is set to 0, the
    // caller, which passed it by reference, finds no key left to act on.
    if (KeyCode == ui::vbKeyC && Shift == ui::vbCtrlMask) {
        Copiar();
        return;
    }
    if (KeyCode == ui::vbKeyV && Shift == ui::vbCtrlMask) {
        colar();
        KeyCode = 0;
        return;
    }
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    if (KeyCode == ui::vbKeyF3) {
        Procurar();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

bool frmControleListaFornecEspec::gravaEspecialidade(int linha)
{
    if (linha < 1 || linha > int(m_especialidades.size()))
        return false;
    // A reference into m_especialidades, so the assignment at the end updates the list itself.
    // CarregaEspecialidades refills that list, and antes must not be used after it.
    SelecaoFornecedores::Especialidade &antes = m_especialidades[std::size_t(linha - 1)];
    SelecaoFornecedores::Especialidade depois = antes;
    depois.grupo = MSFG->TextMatrix(linha, colGrupo);
    depois.nome = MSFG->TextMatrix(linha, colEspecialidade);
    depois.maoDeObra = MSFG->TextMatrix(linha, colMO) == QLatin1String("MO");
    db::SaveResult r;
    try {
        db::Database base = espBase();
        // Both versions are handed over: what this window last read or stored, and what the cells
        // say now.
        r = SelecaoFornecedores::GravaEspecialidade(base, antes, depois);
    } catch (const std::exception &erro) {
        // The row shows what is stored.
        MSFG->setTextMatrix(linha, colGrupo, antes.grupo);
        MSFG->setTextMatrix(linha, colEspecialidade, antes.nome);
        MSFG->setTextMatrix(linha, colMO, antes.maoDeObra ? QStringLiteral("MO") : QString());
        espFalha(erro);
        return false;
    }
    // Each field is paired with its column's header, so that the message can name it as the user
    // sees it.
    if (!MensagemGravacao::Avisa(r, {{QStringLiteral("Grupo"), MSFG->TextMatrix(0, colGrupo), {}},
                                     {QStringLiteral("Especialidade"), MSFG->TextMatrix(0, colEspecialidade), {}},
                                     {QStringLiteral("fornecedordemaodeobra"), MSFG->TextMatrix(0, colMO), {}}})) {
        // Another user changed or deleted the row: the list shows what is stored now.
        CarregaEspecialidades();
        return false;
    }
    // The next edit of this row starts from what was just stored. Without this, its "before" would
    // be out of date and the user's own earlier change could look like someone else's.
    antes = depois;
    return true;
}

bool frmControleListaFornecEspec::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (linha < 1 || linha >= MSFG->Rows())
        return false;
    // The cell is filled first because gravaEspecialidade takes the new values from the grid and
    // not from an argument.
    MSFG->setTextMatrix(linha, coluna, texto);
    const bool gravou = gravaEspecialidade(linha);
    MSFG->setRow(linha);
    return gravou;
}

void frmControleListaFornecEspec::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    // The cell under the pointer decides, not the current cell.
    const int r = MSFG->MouseRow();
    const int c = MSFG->MouseCol();
    if (r < 1 || r >= MSFG->Rows())
        return;
    if (c == colSel) {
        const QString t = MSFG->TextMatrix(r, colSel);
        if (t.isEmpty())
            MSFG->setTextMatrix(r, colSel, QStringLiteral("V"));
        else if (t == QLatin1String("V"))
            MSFG->setTextMatrix(r, colSel, QString());
        // Each press on the tick column reads the suppliers again for the whole set of ticked
        // specialties, which also clears the ticks made in the lower grid.
        CarregaFornecedores();
    } else if (c == colMO) {
        const QString t = MSFG->TextMatrix(r, colMO);
        if (t.isEmpty())
            MSFG->setTextMatrix(r, colMO, QStringLiteral("MO"));
        else if (t == QLatin1String("MO"))
            MSFG->setTextMatrix(r, colMO, QString());
        gravaEspecialidade(r);
        MSFG->select(r, 0, r, NumeroColunas - 1);
        // Painted after the write, from the cell: if storing failed, gravaEspecialidade has put
        // the old mark back and the colour follows it.
        pintaEspecialidade(r);
    }
}

void frmControleListaFornecEspec::MSFG2_MouseDown(int linha, int coluna)
{
    if (coluna != fSel || linha < 1 || linha >= MSFG2->Rows())
        return;
    const QString t = MSFG2->TextMatrix(linha, fSel);
    if (t == QLatin1String("V")) {
        MSFG2->setTextMatrix(linha, fSel, QString());
        return;
    }
    // Past this point the cell is empty. An "X" stays as it is, so pressing it again neither
    // clears it nor turns it into a "V".
    if (!t.isEmpty())
        return;
    // An address without "@" brings an offer to open the supplier's record and complete it.
    // Declining does not stop the tick, but email_Click passes over rows whose address is empty.
    if (!MSFG2->TextMatrix(linha, fEmail).contains(QLatin1Char('@'))) {
        const QString pergunta = Linguagens2::Traduz(8390).arg(MSFG2->TextMatrix(linha, fEmpresa))
                                 + QLatin1Char('\n') + Linguagens2::Traduz(8391);
        if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim) {
            MSFG2->setRow(linha);
            MSFG2_DblClick();
            // MSFG2_DblClick has loaded the list again, and it may now be shorter than the row
            // pressed.
            if (linha >= MSFG2->Rows())
                return;
        }
    }
    // Taken only now, because the reload above replaces the contents of m_fornecedores and would
    // leave an earlier reference dangling.
    const SelecaoFornecedores::Linha &l = m_fornecedores[std::size_t(linha - 1)];
    // An excluded or closed supplier gets "X" in place of "V", which keeps it out of the draft.
    MSFG2->setTextMatrix(linha, fSel, l.excluida || l.encerrada ? QStringLiteral("X") : QStringLiteral("V"));
}

qint64 frmControleListaFornecEspec::AbreFornecedor(Tipo tipo, qint64 codigo, const QString &nome)
{
    return AbreFichaFornecedor(tipo == Tipo::Registado ? QStringLiteral("frmControleListaFornecDetalhe")
                                                       : QStringLiteral("frmControleListaFornecDetalhePot"),
                               codigo, nome);
}

void frmControleListaFornecEspec::MSFG2_DblClick()
{
    const int r = MSFG2->Row();
    if (r < 1 || r > int(m_fornecedores.size()))
        return;
    // A copy, so that it does not depend on m_fornecedores, which is filled again below.
    const SelecaoFornecedores::Linha l = m_fornecedores[std::size_t(r - 1)];
    MSFG2->setBackColorSel(RGB(128, 128, 0));
    MSFG2->select(r, 0, r, NumeroColunasF - 1);
    AbreFornecedor(l.tipo, l.codigo, l.nome);
    // Shows what was changed in the record. The row is selected again afterwards only if the list
    // still reaches that far.
    CarregaFornecedores();
    MSFG2->setBackColorSel(RGB(128, 128, 128));
    if (r < MSFG2->Rows())
        MSFG2->select(r, 0, r, NumeroColunasF - 1);
}

void frmControleListaFornecEspec::Inserir_Click()
{
    qint64 id = 0;
    try {
        db::Database base = espBase();
        // The row is created in the database first, to have its ID; if that fails, neither the
        // list nor the grid has changed.
        id = SelecaoFornecedores::NovaEspecialidade(base);
    } catch (const std::exception &erro) {
        espFalha(erro);
        return;
    }
    // List and grid grow by one together: with 12 specialties the grid has 13 rows, so the new
    // entry has index 12 and goes to row 13. Its blank fields are the "before" of the first edit.
    m_especialidades.push_back({id, QString(), QString(), false});
    const int r = MSFG->Rows();
    MSFG->setRows(r + 1);
    MSFG->setTextMatrix(r, colId, QString::number(id));
    MSFG->setRowData(r, id);
    MSFG->setRow(r);
    // Leaves the cursor on the first typed column, ready for the group's name.
    MSFG->setCol(colGrupo);
    MSFG->setTopRow(r);
    DesenhaMoldura();
}

void frmControleListaFornecEspec::NovoFornec_Click()
{
    // The editor makes the supplier at its first write: closed empty, it leaves no row.
    AbreFornecedor(Tipo::Referenciado, 0, QString());
    CarregaFornecedores();
}

void frmControleListaFornecEspec::email_Click()
{
    std::vector<PedidoCotacao::Endereco> enderecos;
    // Takes the rows marked "V" that have an address; if none is left, nothing happens and the
    // window stays open.
    for (int r = 1; r < MSFG2->Rows(); ++r)
        if (MSFG2->TextMatrix(r, fSel) == QLatin1String("V") && !MSFG2->TextMatrix(r, fEmail).isEmpty())
            enderecos.push_back({MSFG2->TextMatrix(r, fEmpresa), MSFG2->TextMatrix(r, fEmail)});
    if (enderecos.empty())
        return;
    PedidoCotacao::Pedido pedido;
    // The day is read once, so that the draft and the dates put in the result agree even if
    // midnight passes in between.
    pedido.hoje = Relogio::Hoje();
    pedido.emailUtilizador = FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                                             QStringLiteral("Utilizadoremail"), QString());
    pedido.consultaDeObra = ConsultaDeObra;
    pedido.orcamentoNome = orcamento_nome;
    pedido.orcamentoLocalidade = orcamento_localidade;
    if (ConsultaDeObra) {
        try {
            FuncoesPublicas::LerNomeObra(ObraActual);
        } catch (const std::exception &) {
            // The name read last stays, as when the work is not found.
        }
        pedido.nomeObra = NomeObraActual;
        const QDir processo(QDir(pastadofornecimento).filePath(QStringLiteral("processo")));
        // The empty test is needed because a relative "processo" would be looked for in the
        // program's current directory. The files go in by name order; subfolders are not entered.
        if (!pastadofornecimento.isEmpty() && processo.exists())
            for (const QString &f : processo.entryList(QDir::Files, QDir::Name))
                pedido.anexos << processo.filePath(f);
    }
    // The result is touched only after the draft has opened. On failure an earlier result stays as
    // it was, and the window stays open with its ticks for another try.
    if (!RascunhosCorreio::Abre(PedidoCotacao::Rascunho(pedido, enderecos))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEspecRascunhoFalhou), MsgBoxCentrada::Aviso);
        return;
    }
    PedidoCotacao::ResultadoConsulta &resultado = PedidoCotacao::Resultado();
    // The object is shared and outlives this window, so without clearing it the lines of an
    // earlier request would be added to this one.
    resultado.limpa();
    const QString data = pedido.hoje.toString(QStringLiteral("dd/MM/yyyy"));
    for (const PedidoCotacao::Endereco &e : enderecos)
        resultado.linhas.push_back({e.nome, e.email, data});
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (MSFG->TextMatrix(r, colSel) == QLatin1String("V")) {
            // Only the topmost ticked specialty gives its name, as the loop then stops: group
            // "Acabamentos" and specialty "Pinturas" become "Acabamentos - Pinturas", even if
            // others are ticked below.
            resultado.especialidade = MSFG->TextMatrix(r, colGrupo) + QStringLiteral(" - ") + MSFG->TextMatrix(r, colEspecialidade);
            break;
        }
    // The user may paste the list elsewhere; no window reads it back from there.
    QApplication::clipboard()->setText(resultado.bloco());
    close();
}

void frmControleListaFornecEspec::Ok_Click()
{
    // Nothing is left to store here, as edits are written when made. The shared result is not
    // filled, since only email_Click does that.
    close();
}

void frmControleListaFornecEspec::MouseWheel(int, int rotation, int, int)
{
    // Until one of the grids has had the focus, the wheel moves the suppliers.
    ui::FlexGrid *g = m_grelhaRoda ? m_grelhaRoda : MSFG2;
    // Three rows a step, held within the list: going up from top row 2 gives -1, which is raised
    // to the first row below the header; going down stops at the last row.
    if (rotation <= 0)
        g->setTopRow(std::min(g->TopRow() + 3, g->Rows() - 1));
    else
        g->setTopRow(std::max(g->TopRow() - 3, g->FixedRows()));
}
