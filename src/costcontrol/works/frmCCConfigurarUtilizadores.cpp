/*
 * Lists the people of cost control in a grid and stores each change as it is made. Account, name
 * and e-mail come from the control database in PastaControlo; the rights come from the first
 * firm's configuration file, looked up by account. m_lista and m_direitos run in parallel, and
 * grid row r stands for element r - 1 of both. Typed cells, insertions and deletions end in a full
 * reload, while a toggled right repaints just its own row. Each write to either database passes
 * PodeGravar first.
 */
#include "costcontrol/works/frmCCConfigurarUtilizadores.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/OpcoesCodigoAcesso.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/BaseConfiguracao.h"
#include "firm/BasesFirma.h"
#include "firm/Direitos.h"
#include "firm/EmpresasGrupo.h"
#include "platform/db/DbError.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QDir>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>
#include <iterator>
#include <optional>

namespace tw = ui::twips;

namespace {

using DireitosControlo = UtilizadoresControlo::Direitos;

constexpr int kUtilizadoresSemDireito = 6187;
constexpr int kUtilizadoresSemConta = 6188;
constexpr int kUtilizadoresSemConfiguracao = 6189;
constexpr int kUtilizadoresDicaDireitos = 6190;
constexpr int kUtilizadoresSair = 204;

constexpr int kUtilizadoresVermelho = RGB(255, 0, 0);
constexpr int kUtilizadoresVerde = RGB(0, 255, 0);
constexpr int kUtilizadoresAlturaCabecalho = 1000;

// The size the three configuration tables share (this window, the firm's parameters and the
// quality system's responsibles), in twips.
const QString utilizadoresChaveAltura = QStringLiteral("tarefas3V");
const QString utilizadoresChaveLargura = QStringLiteral("tarefas3H");
constexpr int kUtilizadoresAltura = 5000;
constexpr int kUtilizadoresLargura = 11000;

// A stored size counts only when it is a number above zero. An absent setting, "abc" or "-5" gives
// omissao, and "5400.7" gives 5400.
int utilizadoresDefinicao(const QString &chave, int omissao)
{
    bool ok = false;
    const double valor = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave).toDouble(&ok);
    return ok && valor > 0 ? int(valor) : omissao;
}

// Caption text numbers indexed by grid column: entry 0 heads column 0. The order must follow the
// column enumeration.
const int utilizadoresCabecalhos[] = {3006, 8005, 4137, 8006, 8007,
                                      8008, 7170, 8009, 8010};

bool utilizadoresColunaDireito(int coluna)
{
    return coluna >= frmCCConfigurarUtilizadores::ColPrimeiroDireito && coluna <= frmCCConfigurarUtilizadores::ColUltimoDireito;
}

// The first firm's configuration file, which holds every user's rights; nothing, and the user
// told, when it is not there.
std::optional<db::Database> utilizadoresAbreConfiguracao(bool avisa)
{
    const QString pasta = EmpresasGrupo::PastaControloEmpresa(0);
    // Testing for the file first turns its absence into an empty result. A file that exists but
    // cannot be opened still throws, so callers keep the call inside a try.
    if (!BaseConfiguracao::ExisteFicheiro(pasta)) {
        if (avisa) {
            // Without a folder there is no path to show, so the message falls back to the bare
            // file name.
            const QString nome = pasta.isEmpty() ? BaseConfiguracao::NomeFicheiro
                                                 : QDir::toNativeSeparators(BaseConfiguracao::CaminhoFicheiro(pasta));
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kUtilizadoresSemConfiguracao).arg(nome), MsgBoxCentrada::Aviso);
        }
        return std::nullopt;
    }
    const QString caminho = BaseConfiguracao::CaminhoFicheiro(pasta);
    return db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
}

} // namespace

frmCCConfigurarUtilizadores::frmCCConfigurarUtilizadores(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmCCConfigurarUtilizadores"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8004));
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    // The header row is tall so that the rights' names wrap in their narrow columns.
    MSFG->setWordWrap(true);
    // Typing is limited to account, name and e-mail. The rights lie outside this range and change
    // by mouse press in AlternaDireito.
    PrimeiraColunaEditavel = ColComputador;
    UltimaColunaEditavel = ColEmail;
    // The commit writes the selected rows itself, in one transaction.
    GravaApenasLinhaEdicao = true;

    Inserir = CommandB::Novo(Linguagens2::Traduz(318), "Inserir", this);
    Eliminar = CommandB::Novo(Linguagens2::Traduz(315), "Eliminar", this);
    Ok = CommandB::Novo(Linguagens2::Traduz(116), "Ok", this);
    const QString nome = objectName();
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(Eliminar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Eliminar_Click", [&] { Eliminar_Click(); }); });
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });

    DispoeGrelhaSobreBotoes({Inserir, Eliminar}, Ok);

    // Comes last because it styles and fills the grid and sets the caption of Ok, which must exist
    // by then.
    Form_Load();
}

bool frmCCConfigurarUtilizadores::PodeConfigurar()
{
    return Direitos::TemAutorizacao(QStringLiteral("Empresa"));
}

// The gate in front of each database write. It tells the user itself when the right is missing, so
// a caller has only to stop.
bool frmCCConfigurarUtilizadores::PodeGravar()
{
    if (PodeConfigurar())
        return true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kUtilizadoresSemDireito), MsgBoxCentrada::Aviso);
    return false;
}

void frmCCConfigurarUtilizadores::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    resize(tw::toPixelsX(utilizadoresDefinicao(utilizadoresChaveLargura, kUtilizadoresLargura)),
           tw::toPixelsY(utilizadoresDefinicao(utilizadoresChaveAltura, kUtilizadoresAltura)));
    // A size stored by a smaller table of the three never hides the grid or its buttons.
    resize(size().expandedTo(minimumSizeHint()));
    // The scheme's colours; the layout places the grid.
    FuncoesPublicas::PosicionaGrelha(tw::scaleWidth(*this), tw::scaleHeight(*this), MSFG, nullptr, 1, 1, true);
    for (int c = ColComputador; c < NumColunas; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    for (int c = 0; c < int(std::size(utilizadoresCabecalhos)); ++c) {
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(utilizadoresCabecalhos[c]));
        MSFG->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    MSFG->setRowHeight(0, kUtilizadoresAlturaCabecalho);
    Ok->setCaption(Linguagens2::Traduz(kUtilizadoresSair));
    CarregaFlexGrid();
}

void frmCCConfigurarUtilizadores::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    MSFG->setCol(ColComputador);
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmCCConfigurarUtilizadores::CarregaFlexGrid()
{
    const CargaGrelha carga(*MSFG);

    EsqueceRealce();
    // Emptied before reading, so that a failed read leaves just the header row and not people from
    // an earlier load.
    m_lista.clear();
    m_direitos.clear();
    MSFG->setRows(1);
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        m_lista = UtilizadoresControlo::Lista(base);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, caminho);
    }
    // The rights show "X" where the store cannot be read: a press then says why.
    m_direitos.assign(m_lista.size(), DireitosControlo{});
    // Kept apart from the reading of people, so that a failure here still leaves them listed. If
    // the third read throws, the first two people keep the rights just read and the others stay at
    // "X". A missing file gives no message during a load; the warning is left to a press on a
    // right.
    try {
        if (std::optional<db::Database> configuracao = utilizadoresAbreConfiguracao(false))
            for (std::size_t i = 0; i < m_lista.size(); ++i)
                m_direitos[i] = UtilizadoresControlo::LeDireitos(*configuracao, m_lista[i].computador);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseConfiguracao::CaminhoFicheiro(EmpresasGrupo::PastaControloEmpresa(0)));
    }

    MSFG->setRows(1 + int(m_lista.size()));
    for (std::size_t i = 0; i < m_lista.size(); ++i) {
        const int linha = int(i) + 1;
        const UtilizadoresControlo::Utilizador &u = m_lista[i];
        MSFG->setTextMatrix(linha, ColId, QString::number(u.id));
        MSFG->setTextMatrix(linha, ColComputador, u.computador);
        MSFG->setTextMatrix(linha, ColNome, u.nome);
        MSFG->setTextMatrix(linha, ColEmail, u.email);
        for (int c = ColPrimeiroDireito; c <= ColUltimoDireito; ++c)
            MostraDireito(linha, c, m_direitos[i][std::size_t(c - ColPrimeiroDireito)]);
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

// The letter is more than display: AlternaDireito reads it back and acts only on "X" or "V", so
// changing a mark here means changing that test as well.
void frmCCConfigurarUtilizadores::MostraDireito(int linha, int coluna, bool concedido)
{
    MSFG->setTextMatrix(linha, coluna, concedido ? QStringLiteral("V") : QStringLiteral("X"));
    const int cor = concedido ? kUtilizadoresVerde : kUtilizadoresVermelho;
    MSFG->model().changeStyles(linha, coluna, linha, coluna, [cor](ui::FlexCellStyle &e) {
        e.foreColor = cor;
        e.bold = 1;
    });
}

void frmCCConfigurarUtilizadores::Actualizar()
{
    CarregaFlexGrid();
    MSFG->setRedraw(true);
    // The grid takes the focus only once the window shows; the first focus is given by showEvent.
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// Reloads and puts the cursor back near where it was. With four people the grid has five rows;
// after the person on row 4 is deleted it has four, and the clamp moves the cursor to row 3. The
// column is kept, but never left of ColComputador, since the ID column has no width. With nobody
// left, no cell is chosen.
void frmCCConfigurarUtilizadores::RecarregaNaLinha(int linha)
{
    const int coluna = MSFG->Col();
    Actualizar();
    if (MSFG->Rows() > 1) {
        MSFG->setRow(std::clamp(linha, 1, MSFG->Rows() - 1));
        MSFG->setCol(std::max(coluna, int(ColComputador)));
    }
}

void frmCCConfigurarUtilizadores::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColNome, 0);
}

// Gives null for the header row and for rows past the list, which callers use as their range
// check. The pointer goes into m_lista and dies with the next reload, so whatever is needed
// afterwards must be copied first.
const UtilizadoresControlo::Utilizador *frmCCConfigurarUtilizadores::UtilizadorLinha(int linha) const
{
    if (linha < 1 || linha > int(m_lista.size()))
        return nullptr;
    return &m_lista[std::size_t(linha - 1)];
}

void frmCCConfigurarUtilizadores::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // A key in the grid begins a new edit: an Esc that ended the previous one no longer counts.
    EdicaoCancelada = false;
    // Esc leaves the window the same way as the button, storing its size. The key is zeroed to
    // mark it as used, and the base handler is not called.
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmCCConfigurarUtilizadores::MSFG_KeyPress(int &KeyAscii)
{
    EdicaoCancelada = false;
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

// Stores one typed text into the same column of each person from the edited row to LinhaSeleccao.
// Without the right to write, the reload removes the typed text from the grid.
bool frmCCConfigurarUtilizadores::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (!UtilizadorLinha(linha) || coluna < ColComputador || coluna > ColEmail)
        return false;
    if (!PodeGravar()) {
        RecarregaNaLinha(linha);
        return false;
    }
    // The rows' people as read, taken before anything is written or reloaded.
    std::vector<UtilizadoresControlo::Utilizador> lidos;
    // The selection may run up or down from the edited row. With linha 5 and LinhaSeleccao 3 the
    // step is -1 and rows 5, 4 and 3 are taken; with both equal, just the one row.
    const int passo = LinhaSeleccao >= linha ? 1 : -1;
    for (int r = linha;; r += passo) {
        if (const UtilizadoresControlo::Utilizador *u = UtilizadorLinha(r))
            lidos.push_back(*u);
        // The bounds end the walk even when LinhaSeleccao lies outside the grid, where the
        // equality alone would not stop it in time.
        if (r == LinhaSeleccao || r <= 0 || r >= MSFG->Rows())
            break;
    }
    const auto campo = coluna == ColComputador ? UtilizadoresControlo::Campo::Computador
                       : coluna == ColNome     ? UtilizadoresControlo::Campo::Nome
                                               : UtilizadoresControlo::Campo::Email;
    GravaCampo(lidos, campo, texto, MSFG->TextMatrix(0, coluna));
    // Written or refused, the grid shows what is stored.
    RecarregaNaLinha(linha);
    // True also after a refusal or a failed write, because the reload has already settled what the
    // cell shows. False is kept for a cell that cannot be stored and for a missing right.
    return true;
}

void frmCCConfigurarUtilizadores::GravaCampo(const std::vector<UtilizadoresControlo::Utilizador> &lidos,
                                             UtilizadoresControlo::Campo campo, const QString &texto, const QString &titulo)
{
    // A refusal comes back as a result and is explained with the typed text and the column's
    // heading; a database failure comes as an exception and is reported with the file. Neither
    // leaves this method, so GravaCelula reaches its reload in both cases.
    try {
        const UtilizadoresControlo::Resultado r = UtilizadoresControlo::GravaCampoPessoas(PastaControlo, lidos, campo, texto);
        if (r.recusa != UtilizadoresControlo::Recusa::Nenhuma)
            MsgBoxCentrada::MostraMensagem(UtilizadoresControlo::TextoRecusa(r, texto, titulo), MsgBoxCentrada::Aviso);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
}

void frmCCConfigurarUtilizadores::Inserir_Click()
{
    if (!PodeGravar())
        return;
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    // Stays 0 when the insertion throws. The search after the reload then looks for 0 and, with no
    // such ID in the list, selects nothing.
    qint64 id = 0;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        id = UtilizadoresControlo::Insere(base);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, caminho);
    }
    Actualizar();
    // The new person's row is where the account is typed next.
    for (std::size_t i = 0; i < m_lista.size(); ++i)
        if (m_lista[i].id == id) {
            // Both corners are the same cell, so a selection of several rows does not survive into
            // the next edit, which would write to all of them.
            MSFG->select(int(i) + 1, ColComputador, int(i) + 1, ColComputador);
            MSFG->setTopRow(int(i) + 1);
        }
    DesenhaMoldura();
}

void frmCCConfigurarUtilizadores::Eliminar_Click()
{
    // Deletion takes the current row alone, even when several are selected.
    const int linha = MSFG->Row();
    const UtilizadoresControlo::Utilizador *u = UtilizadorLinha(linha);
    if (!u || !PodeGravar())
        return;
    // Copied because u points into m_lista, which a reload clears.
    const qint64 id = u->id;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6330), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // Another user may have deleted it meanwhile: the reload shows the list as it is.
        UtilizadoresControlo::Elimina(base, id);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, caminho);
    }
    // Runs after a failure too; if the last row went, the cursor lands on the new last one.
    RecarregaNaLinha(linha);
}

void frmCCConfigurarUtilizadores::Ok_Click()
{
    // Height and width go out in twips, the unit in which Form_Load reads them back before
    // converting to pixels.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), utilizadoresChaveAltura, QString::number(tw::height(*this)));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), utilizadoresChaveLargura, QString::number(tw::width(*this)));
    close();
}

void frmCCConfigurarUtilizadores::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    // The left button acts on the cell it pressed, any other on the current cell.
    const bool esquerdo = Button == 1;
    // A left press on the header row changes no right.
    if (esquerdo && MSFG->MouseRow() < MSFG->FixedRows())
        return;
    const int linha = esquerdo ? MSFG->MouseRow() : MSFG->Row();
    const int coluna = esquerdo ? MSFG->MouseCol() : MSFG->Col();
    AlternaDireito(linha, coluna);
}

// Toggles a right of one person. The silent checks come first, so an ordinary press on a name or
// e-mail cell brings up no message; then come the right to write, the account, the file and the
// administrator's code, each able to stop the change before anything is written.
void frmCCConfigurarUtilizadores::AlternaDireito(int linha, int coluna)
{
    const UtilizadoresControlo::Utilizador *u = UtilizadorLinha(linha);
    if (!u || !utilizadoresColunaDireito(coluna))
        return;
    const QString marca = MSFG->TextMatrix(linha, coluna);
    if (marca != QLatin1String("X") && marca != QLatin1String("V"))
        return;
    if (!PodeGravar())
        return;
    // Rights are stored under the account, so a person without one has no key to store them by.
    if (u->computador.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kUtilizadoresSemConta), MsgBoxCentrada::Aviso);
        return;
    }
    const QString caminho = BaseConfiguracao::CaminhoFicheiro(EmpresasGrupo::PastaControloEmpresa(0));
    try {
        std::optional<db::Database> configuracao = utilizadoresAbreConfiguracao(true);
        if (!configuracao)
            return;
        // The file is opened before the code is asked for, so nobody types a code for a file that
        // is absent. An accepted code holds for later presses in this window; after a refusal the
        // next press asks again.
        if (!m_codigoAceite && !OpcoesCodigoAcesso::PedeCodigoAdministrador())
            return;
        m_codigoAceite = true;
        const std::size_t i = std::size_t(linha - 1);
        const DireitosControlo antes = m_direitos[i];
        // The column becomes an index into the rights, the first rights column being 0. Alterna
        // returns a whole set, which is why the entire row is repainted below and not just the
        // pressed cell.
        const DireitosControlo depois = UtilizadoresControlo::Alterna(antes, coluna - ColPrimeiroDireito);
        UtilizadoresControlo::GravaDireitos(*configuracao, u->computador, antes, depois);
        // Memory follows the file: this runs only once the write has returned. If it throws,
        // m_direitos still holds the old set and the handler reloads the row.
        m_direitos[i] = depois;
        MSFG->setRedraw(false);
        for (int c = ColPrimeiroDireito; c <= ColUltimoDireito; ++c)
            MostraDireito(linha, c, depois[std::size_t(c - ColPrimeiroDireito)]);
        MSFG->setRedraw(true);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, caminho);
        RecarregaNaLinha(linha);
    }
}

void frmCCConfigurarUtilizadores::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    // The hint belongs to the headings of the rights alone; anywhere else the empty text removes
    // it.
    const bool cabecalhoDireito = MSFG->MouseRow() == 0 && utilizadoresColunaDireito(MSFG->MouseCol());
    MSFG->setToolTip(cabecalhoDireito ? Linguagens2::Traduz(kUtilizadoresDicaDireitos) : QString());
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
}

bool frmCCConfigurarUtilizadores::eventFilter(QObject *objecto, QEvent *evento)
{
    // Column widths are shares of the grid's width, so they are worked out again each time it is
    // resized. The event still goes on to the base class.
    if (objecto == MSFG && evento->type() == QEvent::Resize)
        AjustaColunas();
    return JanelaGrelha::eventFilter(objecto, evento);
}

void frmCCConfigurarUtilizadores::AjustaColunas()
{
    // 320 twips are held back and the rest is shared out: 20% to each of the three text columns
    // and 8% to each right. A grid 11320 wide leaves 11000, giving 2200 and 880. Below 320 the
    // result is negative, and the maximum with 0 keeps it from becoming a width.
    const double W = tw::width(*MSFG) - 320.0;
    MSFG->setColWidth(ColId, 0);
    for (int c = ColComputador; c <= ColEmail; ++c)
        MSFG->setColWidth(c, std::max(0, int(0.2 * W)));
    for (int c = ColPrimeiroDireito; c <= ColUltimoDireito; ++c)
        MSFG->setColWidth(c, std::max(0, int(0.4 * W / 5)));
    for (int c = ColUltimoDireito + 1; c < NumColunas; ++c)
        MSFG->setColWidth(c, 0);
    // The frame is drawn again because the cells have just moved under it.
    DesenhaMoldura();
}
