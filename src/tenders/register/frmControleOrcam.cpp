/*
 * Shows the tender register as a sorted, coloured grid from which a tender's folder, state and
 * data are opened and new tenders are added. The first show runs Form_Load, which updates the
 * register and loads the list. CarregaLista reads the records, MarcaEstadoPasta derives sort key
 * and state from the budget folder's name, and preencheLinha writes the rows and adds up the
 * yearly totals. Edits run in modal windows; Actualizar then reloads the list and the row is found
 * again by its reference. m_aCarregar and m_aberta hold back reloading, resizing and adding during
 * a load or without an open register.
 */
#include "tenders/register/frmControleOrcam.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/ObrasCarteira.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "tenders/register/LinhaOrcamento.h"
#include "tenders/register/PopUpOrcam.h"
#include "platform/fs/WholeFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

using RegistoOrcamentos::Campo;

// Text numbers for Linguagens2::Traduz. The last one reports both a folder that could not be
// created and a model that could not be copied whole.
constexpr int kListaPastaProcedimentosIlegivel = 6313;
constexpr int kListaNomePastaInvalido = 6314;
constexpr int kListaSemPastaModelo = 6315;
constexpr int kListaPastaNaoCriada = 6316;

constexpr int kListaVermelho = RGB(255, 0, 0);
constexpr int kListaFundoEstado = RGB(240, 240, 180);
constexpr int kListaFundoEntrega = RGB(210, 230, 200);
constexpr int kListaPassado = RGB(215, 145, 50);
constexpr int kListaAzul = RGB(0, 0, 255);
constexpr int kListaPreto = RGB(0, 0, 0);
// The selection takes this colour while a row is being worked on and the next one when its editor
// has closed.
constexpr int kListaSelEditor = RGB(128, 128, 0);
constexpr int kListaSelNormal = RGB(128, 128, 128);

const QString kListaApp = QStringLiteral("VidAdud");
const QString kListaSeccao = QStringLiteral("Settings");

QString orcamSemPasta()
{
    return Linguagens2::Traduz(8485);
}

void orcamMensagem(const QString &texto, int botoes = 0)
{
    MsgBoxCentrada::MostraMensagem(texto, botoes);
}

// The initials of a person: the first letter and the one after the first blank.
QString orcamIniciais(const QString &nome)
{
    if (nome.isEmpty())
        return {};
    const int espaco = nome.indexOf(QLatin1Char(' '));
    // With no blank, or with the blank as last character, the first letter is doubled: "Ab Cd"
    // gives AC, "Ab" and "Ab " give AA.
    const QChar segunda = espaco >= 0 && espaco + 1 < nome.length() ? nome.at(espaco + 1) : nome.at(0);
    return QString(nome.at(0)) + segunda;
}

// The settings name the folders with their trailing separator; this is the folder itself.
QString orcamPastaModelo()
{
    QString p = fs::localPath(PastaModelosOrcamento);
    // The size test keeps a lone separator, the root, from being chopped to an empty path.
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    return p;
}

// Copies the contents of one folder into another, level by level, and returns false if one of the
// copies failed. A failure does not end the work: the remaining entries are still tried, so false
// can leave a partly filled destination. The destination must already exist for the files of this
// level.
bool orcamCopiaConteudo(const QString &de, const QString &para)
{
    QDir origem(de);
    bool tudo = true;
    for (const QFileInfo &f : origem.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString destino = QDir(para).filePath(f.fileName());
        // A link to a folder is not followed: it fails this test and is no file for the next one,
        // so it is skipped without counting as a failure. This also keeps a link to a parent
        // folder from recursing without end.
        if (f.isDir() && !f.isSymLink()) {
            // tudo has to stand last in the chain: in front, a first failure would short-circuit
            // it and the later entries would not be copied.
            tudo = QDir().mkpath(destino) && orcamCopiaConteudo(f.filePath(), destino) && tudo;
        } else if (f.isFile()) {
            tudo = bool(fs::copyWhole(f.filePath(), destino)) && tudo;
        }
    }
    return tudo;
}

} // namespace

// Builds the widgets with nothing loaded: the grid has its header row alone, and the register is
// opened on the first show.
frmControleOrcam::frmControleOrcam(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmControleOrcam"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8486));
    const auto botao = [this](const QString &caption, const char *nome) {
        CommandB::Propriedades p;
        p.Caption = caption;
        auto *b = new CommandB(p, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    Ok = botao(Linguagens2::Traduz(204), "Ok");
    UserControl12 = botao(Linguagens2::Traduz(7170), "UserControl12");
    UserControl13 = botao(Linguagens2::Traduz(102), "UserControl13");
    processo = botao(Linguagens2::Traduz(8487), "processo");
    processo->setToolTip(Linguagens2::Traduz(8488));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(UserControl12, &CommandB::Click, this, [this] { UserControl12_Click(); });
    connect(UserControl13, &CommandB::Click, this, [this] { UserControl13_Click(); });
    connect(processo, &CommandB::Click, this, [this] { AbreFicheiroProcesso(QStringLiteral("propostas e concursos")); });

    Check1 = new QCheckBox(Linguagens2::Traduz(8489), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // The filter starts ticked, so the first list covers the recent years; it stays disabled until
    // Form_Load has opened the register.
    Check1->setChecked(true);
    Check1->setEnabled(false);
    // clicked comes from the user and not from setChecked, so code that changes the tick has to
    // call Actualizar itself, as UserControl13_Click does.
    connect(Check1, &QCheckBox::clicked, this, [this] { Actualizar(); });

    auto *etiquetas = new QWidget(this);
    auto *grelhaEtiquetas = new QGridLayout(etiquetas);
    grelhaEtiquetas->setContentsMargins(0, 0, 0, 0);
    grelhaEtiquetas->setHorizontalSpacing(16);
    grelhaEtiquetas->setVerticalSpacing(2);
    const auto etiqueta = [&](const char *nome, int linha, int coluna) {
        auto *l = new QLabel(etiquetas);
        l->setObjectName(QString::fromLatin1(nome));
        grelhaEtiquetas->addWidget(l, linha, coluna);
        return l;
    };
    Adjanomenos2 = etiqueta("Adjanomenos2", 0, 0);
    Adjano0 = etiqueta("Adjano0", 0, 1);
    Adjanomenos1 = etiqueta("Adjanomenos1", 1, 0);
    Carteira = etiqueta("Carteira", 1, 1);
    // QLabel has no double-click signal, so the three year labels are watched through eventFilter.
    // Carteira is left out.
    for (QLabel *l : {Adjano0, Adjanomenos1, Adjanomenos2})
        l->installEventFilter(this);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setVisible(false);

    MSFG->setCols(NumeroColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    DispoeGrelhaSobreBotoes({UserControl12, UserControl13, Check1, etiquetas, processo}, Ok);
}

frmControleOrcam::~frmControleOrcam() = default;

// A window can get several show events in its life; m_carregada limits the loading to the first.
void frmControleOrcam::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregada)
        Form_Load();
}

// Opens the register: update first, then list, then layout. m_aCarregar stays set meanwhile, so
// reloads, double-clicks and resizing are refused until the grid is complete.
void frmControleOrcam::Form_Load()
{
    m_carregada = true;
    m_aCarregar = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    PastaModelosOrcamento = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaModeloOrcamentos"));
    const RegistoOrcamentos::Actualizacao actualizacao = RegistoOrcamentos::Actualiza(PastaControlo);
    AvisosControlo::Avisa(actualizacao.mensagens);
    // Without an open register m_aberta turns false, which stops later reloads and keeps
    // closeEvent from saving widths that Form_Resize has not set. The close waits for the event
    // loop because this code is still running inside showEvent.
    if (!actualizacao.aberta) {
        m_aberta = false;
        m_aCarregar = false;
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    Check1->setEnabled(true);

    // Header texts in column order: a column inserted among the col constants needs its number at
    // the same place here, or the headers after it shift.
    static const int cabecalhos[NumeroColunas] = {
        3006, 431, 8490, 8491, 7237, 8492, 8493, 8494, 8495, 8496,
        8497, 8498, 8499, 4135, 8500, 8501, 8502, 8503,
        8504, 8505, 8506, 8507, 8508, 8509, 8510, 8511,
        8512};
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhos[c]));
    for (int c : {int(colRef), int(colEstado), int(colAP), int(colRCons), int(colRMed), int(colRProp)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setColAlignment(colObra, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setRowHeight(0, 800);
    MSFG->setWordWrap(true);
    Ok->setCaption(Linguagens2::Traduz(204));
    processo->setVisible(MostraProcedimentos);

    // A window that is not registered leaves this button disabled with a tooltip. The year labels
    // just get the tooltip, since Adjano_DblClick makes its own check.
    const bool indicadores = WindowRegistry::isRegistered(QStringLiteral("frmControleOrcamMensal"));
    UserControl12->setEnabled(indicadores);
    if (!indicadores)
        UserControl12->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    if (!WindowRegistry::isRegistered(QStringLiteral("frmControleOrcamMensal2")))
        for (QLabel *l : {Adjano0, Adjanomenos1, Adjanomenos2})
            l->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));

    // The cast gives null when the register does not sit in an MDI subwindow, and its size and
    // state are then left alone. 15000 by 9000 twips are used where the main measures are not
    // positive.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        ui::twips::move(*this, 0, 0, LarguraPrincipal > 0 ? LarguraPrincipal : 15000, AlturaPrincipal > 0 ? AlturaPrincipal : 9000);
        moldura->showMaximized();
    }
    CarregaLista();
    mostraCarteira();
    m_aCarregar = false;
    // Resizes during the load were refused by m_aCarregar, so the columns get their widths here,
    // after the flag is cleared.
    Form_Resize();
}

// Writes today's value after its caption, or the caption alone when there is no value. Form_Load
// calls this and Actualizar does not, so the figure stays as it was at opening.
void frmControleOrcam::mostraCarteira()
{
    const std::optional<double> valor = ObrasCarteira::Calcula(Relogio::Hoje());
    QString texto = Linguagens2::Traduz(8513);
    if (valor)
        texto += QLatin1Char(' ') + FuncoesPublicas::FormataNumero(*valor, 0);
    Carteira->setText(texto);
    Carteira->setToolTip(ObrasCarteira::Disponivel() ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

// Rebuilds the list from the database: read, key, sort, fill, total. It reads the budgets folder
// setting again, so a changed folder takes effect at the next reload. The callers set m_aCarregar
// around it.
void frmControleOrcam::CarregaLista()
{
    ProgressBar1->setValue(1);
    ProgressBar1->setVisible(true);
    {
        CargaGrelha carga(*MSFG);
        EsqueceRealce();
        const QDate hoje = Relogio::Hoje();
        PastaOrcamentos = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaOrcamentos"));
        std::vector<RegistoOrcamentos::Registo> registos;
        // A failed read is reported and leaves registos empty, so the grid ends with its header
        // row and totals of zero instead of old rows.
        try {
            db::Database base = RegistoOrcamentos::Abre(PastaControlo);
            registos = RegistoOrcamentos::Lista(base, Check1->isChecked(), hoje.year());
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, RegistoOrcamentos::CaminhoFicheiro(PastaControlo));
        }

        // One listing of the budgets folder for the whole load.
        const PastasOrcamentos pastas(PastaOrcamentos);
        m_linhas.clear();
        m_linhas.reserve(registos.size());
        for (std::size_t i = 0; i < registos.size(); ++i) {
            LinhaLista l;
            l.registo = std::move(registos[i]);
            // The default key is a 9 and the place in the query in eight digits: the third record
            // gets 900000003. The padding makes text order equal numeric order, and the leading 9
            // puts rows without a recognised state last.
            l.chave = QStringLiteral("9%1").arg(qulonglong(i + 1), 8, 10, QLatin1Char('0'));
            MarcaEstadoPasta(pastas, l);
            m_linhas.push_back(std::move(l));
        }
        // Tenders by state and date; the rows whose folder was not found keep the query's order
        // after them.
        std::stable_sort(m_linhas.begin(), m_linhas.end(),
                         [](const LinhaLista &a, const LinhaLista &b) { return a.chave < b.chave; });

        // preencheLinha adds to these sums, so without the reset a reload would count the tenders
        // again.
        std::fill(std::begin(m_totais), std::end(m_totais), 0.0);
        // Shrinking to the header first discards the old rows; preencheLinha sets state colours
        // just where there are some and would leave earlier ones standing.
        MSFG->setRows(1);
        MSFG->setRows(int(m_linhas.size()) + 1);
        for (std::size_t i = 0; i < m_linhas.size(); ++i)
            preencheLinha(int(i) + 1, m_linhas[i]);
        // The labels must stand in the order of years back, because k indexes both them and
        // m_totais: in 2024, k = 1 writes the 2023 sum into Adjanomenos1.
        QLabel *const etiquetas[3] = {Adjano0, Adjanomenos1, Adjanomenos2};
        for (int k = 0; k < 3; ++k)
            etiquetas[k]->setText(QStringLiteral("%1: %2").arg(hoje.year() - k).arg(FuncoesPublicas::FormataNumero(m_totais[k], 0)));
        if (MSFG->Rows() > 1) {
            MSFG->setRow(1);
            MSFG->setCol(colObra);
        }
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    }
    ProgressBar1->setVisible(false);
}

// Works out the sort key and the state cell of one record from its folder's name. With no budgets
// folder set, the line keeps its default key and gets no colour. With one set, the cell gets its
// background even when no folder of that reference is found, and its text stays empty.
void frmControleOrcam::MarcaEstadoPasta(const PastasOrcamentos &pastas, LinhaLista &linha)
{
    if (PastaOrcamentos.trimmed().isEmpty()) {
        // The flag makes this one warning for the list instead of one per record.
        if (!m_avisoPasta) {
            m_avisoPasta = true;
            orcamMensagem(orcamSemPasta());
        }
        return;
    }
    linha.fundoEstado = kListaFundoEstado;
    const QString nome = pastas.Localiza(linha.registo.texto(Campo::ref));
    if (nome.isEmpty())
        return;
    const PastasOrcamentos::Nome n = PastasOrcamentos::Le(nome);
    // Keeping the eight digits and changing the first moves a row to its state's group and
    // preserves the query's order inside it: 900000003 becomes 200000003 for Suspenso.
    const QString cauda = linha.chave.right(8);
    using E = PastasOrcamentos::Estado;
    QString t = PastasOrcamentos::textoEstado(n);
    switch (n.estado) {
    case E::Suspenso: linha.chave = QLatin1Char('2') + cauda; break;
    case E::EmEntrega:
    case E::ErrosOmissoes: {
        const QString d = n.textoData;
        // Dated states sort by date instead of query place. The pieces at 0, 5 and 8 leave out the
        // separators, so 2024-03-15 gives 020240315 for EmEntrega and 120240315 for ErrosOmissoes.
        // Nine characters, as in the other keys, keep the text comparison meaningful.
        linha.chave = (n.estado == E::EmEntrega ? QStringLiteral("0") : QStringLiteral("1")) + d.mid(0, 4) + d.mid(5, 2) + d.mid(8, 2);
        // A date whose characters form no date counts as long past.
        const qint64 dias = n.data.isValid() ? Relogio::Hoje().daysTo(n.data) : -1;
        if (n.estado == E::EmEntrega) {
            // Days left to delivery: past dates get kListaPassado, today is red and bold, one to
            // four days blue, five or more black. An invalid date arrives as -1 and so takes the
            // past colour.
            linha.corTextoEstado = dias < 0 ? kListaPassado : dias == 0 ? kListaVermelho : dias <= 4 ? kListaAzul : kListaPreto;
            linha.negritoEstado = dias == 0;
            const db::Value &hora = linha.registo[Campo::horaentrega];
            if (!hora.isNull()) {
                const QString h = hora.toText();
                // The hour follows a bar, at which EditarEstado later cuts it off again. An hour
                // that is present but empty adds thirteen blanks and no bar.
                t += h.isEmpty() ? QString(13, QLatin1Char(' ')) : QStringLiteral("   | ") + h;
            }
            linha.fundoEstado = kListaFundoEntrega;
        } else {
            // Here a past date is red like today's, and bold marks today alone: -2 is red, 0 red
            // and bold, 3 blue, 5 black.
            linha.corTextoEstado = dias <= 0 ? kListaVermelho : dias <= 4 ? kListaAzul : kListaPreto;
            linha.negritoEstado = dias == 0;
        }
        break;
    }
    case E::TAA: linha.chave = QLatin1Char('3') + cauda; break;
    case E::TAB: linha.chave = QLatin1Char('4') + cauda; break;
    case E::TAG: linha.chave = QLatin1Char('5') + cauda; break;
    case E::Concluido: linha.chave = QLatin1Char('6') + cauda; break;
    case E::NaoRespondido: linha.chave = QLatin1Char('7') + cauda; break;
    case E::Nenhum: break;
    }
    linha.estado = t;
}

// Writes one record into row r, which must already exist; r is one more than the record's index in
// m_linhas, because row 0 is the header. It also adds to m_totais, so filling a row twice would
// count its value twice.
void frmControleOrcam::preencheLinha(int r, const LinhaLista &linha)
{
    const RegistoOrcamentos::Registo &reg = linha.registo;
    MSFG->setTextMatrix(r, colId, reg.texto(Campo::id));
    MSFG->setTextMatrix(r, colRef, reg.texto(Campo::ref));
    const std::optional<int> ap = reg.codigo(Campo::analiseprevia);
    // Code 1 shows V and code 2 shows X; another code, or none, leaves the cell blank.
    MSFG->setTextMatrix(r, colAP, ap == 1 ? QStringLiteral("V") : ap == 2 ? QStringLiteral("X") : QString());
    MSFG->setTextMatrix(r, colOrdenacao, linha.chave);
    MSFG->setTextMatrix(r, colRCons, orcamIniciais(reg.texto(Campo::respconsultas)));
    MSFG->setTextMatrix(r, colRMed, orcamIniciais(reg.texto(Campo::respmedicoes)));
    MSFG->setTextMatrix(r, colRProp, orcamIniciais(reg.texto(Campo::respproposta)));

    // The state of the budget folder, under the stages' colours.
    MSFG->setTextMatrix(r, colEstado, linha.estado);
    // A negative colour means that none was set.
    if (linha.fundoEstado >= 0 || linha.corTextoEstado >= 0)
        MSFG->model().changeStyles(r, colEstado, r, colEstado, [&linha](ui::FlexCellStyle &s) {
            if (linha.fundoEstado >= 0)
                s.backColor = linha.fundoEstado;
            if (linha.corTextoEstado >= 0)
                s.foreColor = linha.corTextoEstado;
            if (linha.negritoEstado)
                s.bold = 1;
        });
    LinhaOrcamento::Preenche(*MSFG, r, reg, LinhaOrcamento::Registo());

    // A missing code compares unequal to 0 and adds nothing. The year difference picks the total:
    // in 2024, a date in 2022 goes to m_totais[2]. No date gives -1 and a future year a negative
    // number, and both are left out, as are dates more than two years back.
    if (reg.codigo(Campo::resultado_adjudicada) == 0) {
        const std::optional<QDate> dia = RegistoOrcamentos::LeData(reg[Campo::resultado_dataadjudicacao]);
        const std::optional<double> valor = reg.numero(Campo::valorproposta);
        const int anos = dia ? Relogio::Hoje().year() - dia->year() : -1;
        // Each total adds the values as the list shows them.
        if (valor && anos >= 0 && anos <= 2)
            m_totais[anos] += FuncoesPublicas::ArredondaMontante(*valor, 0);
    }
}

// Calls during a load or without an open register are dropped, not queued.
void frmControleOrcam::Actualizar()
{
    if (m_aCarregar || !m_aberta)
        return;
    m_aCarregar = true;
    CarregaLista();
    m_aCarregar = false;
    MSFG->setRedraw(true);
    DesenhaMoldura();
}

void frmControleOrcam::Procurar(int KeyCode)
{
    FuncoesPublicas::ProcurarTexto(*MSFG, colRef, colDataAdj, KeyCode, Check1->isChecked());
}

// Reads the setting again, so a folder chosen since the last load counts, and refreshes the member
// from which the caller then builds PastasOrcamentos.
bool frmControleOrcam::pastaOrcamentosDefinida()
{
    PastaOrcamentos = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaOrcamentos"));
    if (!PastaOrcamentos.trimmed().isEmpty())
        return true;
    orcamMensagem(orcamSemPasta());
    return false;
}

// PopUpOrcam calls this by name, as it does EditarEstado and editarDados, so name and parameter
// type are tied to the menu. When the folder could not be opened, the selection goes back to its
// normal colour.
void frmControleOrcam::AbrePasta(const QString &referencia)
{
    if (!LinhaOrcamento::AbrePasta(referencia))
        MSFG->setBackColorSel(kListaSelNormal);
}

// Marks the row as being worked on; seleccionaReferencia makes the same selection in the normal
// colour after the reload.
void frmControleOrcam::realcaLinha(int linha)
{
    MSFG->setRow(linha);
    MSFG->setCol(colId);
    MSFG->select(linha, colId, linha, colAdjudicatario);
    MSFG->setBackColorSel(kListaSelEditor);
}

// Row numbers do not survive a reload, because an edit may change the order, so the row is looked
// up by reference. The first match wins, and a reference that is no longer listed selects the last
// row.
void frmControleOrcam::seleccionaReferencia(const QString &ref)
{
    if (MSFG->Rows() <= 1)
        return;
    int linha = MSFG->Rows() - 1;
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (MSFG->TextMatrix(r, colRef) == ref) {
            linha = r;
            break;
        }
    MSFG->setRow(linha);
    MSFG->setCol(colId);
    MSFG->select(linha, colId, linha, colAdjudicatario);
    MSFG->setBackColorSel(kListaSelNormal);
    MSFG->setRedraw(true);
}

// Runs the state editor on a row. The reference is read before the reload, which can move the row,
// and the reload follows however the editor was closed.
void frmControleOrcam::EditarEstado(int numerolinha)
{
    if (numerolinha < 1 || numerolinha >= MSFG->Rows())
        return;
    const QString forma = QStringLiteral("frmControleOrcam3");
    if (!WindowRegistry::isRegistered(forma)) {
        orcamMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
        return;
    }
    realcaLinha(numerolinha);
    const QString ref = MSFG->TextMatrix(numerolinha, colRef);
    QString estado = MSFG->TextMatrix(numerolinha, colEstado);
    // A state with an hour, such as "X   | 17:00", is cut before the bar.
    if (const int barra = estado.indexOf(QLatin1Char('|')); barra > 0)
        estado = estado.left(barra);
    // The blanks before the delivery hour are not part of the date the editor shows.
    estado = estado.trimmed();
    {
        // If the window is deleted while it runs, the QPointer turns null and the delete below
        // does nothing; a plain pointer would be freed twice.
        QPointer<ChildWindow> janela(WindowRegistry::create(forma));
        if (janela) {
            janela->setProperty("NomeObra", QString(ref + QLatin1Char('-') + MSFG->TextMatrix(numerolinha, colObra)));
            janela->setProperty("referencia", ref);
            janela->setProperty("Estado", estado);
            ui::dialogHost().runModal(*janela);
            delete janela.data();
        }
    }
    MSFG->setBackColorSel(kListaSelNormal);
    Actualizar();
    seleccionaReferencia(ref);
}

// Runs the data editor on a record, identified by the id in the zero-width colId column.
// m_novoNomeObra carries the name typed for a new tender's folder.
void frmControleOrcam::editarDados(int numerolinha)
{
    if (numerolinha < 1 || numerolinha >= MSFG->Rows())
        return;
    realcaLinha(numerolinha);
    const QString ref = MSFG->TextMatrix(numerolinha, colRef);
    {
        QPointer<ChildWindow> janela(WindowRegistry::create(QStringLiteral("frmControleOrcam2")));
        if (janela) {
            janela->setProperty("NomeObra", QString(ref + QLatin1Char('-') + MSFG->TextMatrix(numerolinha, colObra)));
            janela->setProperty("CODIGOOBRA", MSFG->TextMatrix(numerolinha, colId).toLongLong());
            janela->setProperty("numerolinha", numerolinha);
            janela->setProperty("NovoNomeObra", m_novoNomeObra);
            ui::dialogHost().runModal(*janela);
            delete janela.data();
        }
    }
    // Cleared so that the name of a new tender does not reach the next record edited.
    m_novoNomeObra.clear();
    MSFG->setBackColorSel(kListaSelNormal);
    Actualizar();
    seleccionaReferencia(ref);
}

void frmControleOrcam::MSFG_DblClick()
{
    if (m_aCarregar || MSFG->Rows() <= 1)
        return;
    // Row and column are read before realcaLinha, which moves the current column to colId: read
    // after it, a click on colRef or colEstado would end in editarDados.
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (linha < 1)
        return;
    realcaLinha(linha);
    if (coluna == colRef)
        AbrePasta(MSFG->TextMatrix(linha, colRef));
    else if (coluna == colEstado)
        EditarEstado(linha);
    else
        editarDados(linha);
    MSFG->setRedraw(true);
}

void frmControleOrcam::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Procurar takes the key by value, so the base class still gets it unchanged.
    Procurar(KeyCode);
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmControleOrcam::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    // The menu acts on the current row: the right button does not move it.
    if (Button == 2) {
        PopUpOrcam::MostraPoPupOrcam(this);
        DesenhaMoldura();
        return;
    }
    JanelaGrelha::MSFG_MouseUp(Button, Shift, x, y);
}

void frmControleOrcam::UserControl12_Click()
{
    if (MSFG->Rows() <= 1)
        return;
    if (ChildWindow *j = WindowRegistry::create(QStringLiteral("frmControleOrcamMensal"), WindowRegistry::Policy::New))
        WindowRegistry::show(j);
}

// Opens the list of one whole year: with anosAtras 1 in 2024, it starts at 01/01/2023 and spans
// twelve months. The properties are set before runModal because that call returns once the window
// is done.
void frmControleOrcam::Adjano_DblClick(int anosAtras)
{
    const QString forma = QStringLiteral("frmControleOrcamMensal2");
    if (!WindowRegistry::isRegistered(forma))
        return;
    const int ano = Relogio::Hoje().year() - anosAtras;
    QPointer<ChildWindow> janela(WindowRegistry::create(forma, WindowRegistry::Policy::New));
    if (!janela)
        return;
    janela->setProperty("data", QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    janela->setProperty("NumeroMeses", 12);
    janela->setProperty("TipoLista", QStringLiteral("adjudicadas"));
    janela->setWindowTitle(Linguagens2::Traduz(8514).arg(ano));
    ui::dialogHost().runModal(*janela);
    delete janela.data();
}

// The double-click is acted on here and the event still goes to the base class, whose answer is
// returned.
bool frmControleOrcam::eventFilter(QObject *objecto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (objecto == Adjano0)
            Adjano_DblClick(0);
        else if (objecto == Adjanomenos1)
            Adjano_DblClick(1);
        else if (objecto == Adjanomenos2)
            Adjano_DblClick(2);
    }
    return JanelaGrelha::eventFilter(objecto, evento);
}

// Adds the record first and offers the folder second: a No, a cancelled name or a failed folder
// leaves the new tender in the register, and its editor still opens. Without a budgets folder
// setting the method ends earlier, with the tender added but not opened.
void frmControleOrcam::UserControl13_Click()
{
    if (m_aCarregar || !m_aberta)
        return;
    RegistoOrcamentos::Novo novo;
    try {
        db::Database base = RegistoOrcamentos::Abre(PastaControlo);
        novo = RegistoOrcamentos::AcrescentaNovo(base);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, RegistoOrcamentos::CaminhoFicheiro(PastaControlo));
        return;
    }
    const QString ref = QString::number(novo.ref);
    Actualizar();
    if (!pastaOrcamentosDefinida())
        return;
    const PastasOrcamentos pastas(PastaOrcamentos);
    if (pastas.Localiza(ref).isEmpty()) {
        const QString pergunta = Linguagens2::Traduz(8515).arg(ref) + QStringLiteral("\n\n")
                                 + Linguagens2::Traduz(8516);
        if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::PerguntaSimNao) == MsgBoxCentrada::Sim) {
            const std::optional<QString> resposta = MsgBoxCentrada::PedeTextoOuCancela(
                Linguagens2::Traduz(8517),
                Linguagens2::Traduz(8518), ref + QLatin1Char('-'));
            // Cancelling and a blank answer come to the same here: no folder is made.
            const QString nome = resposta ? resposta->trimmed() : QString();
            if (!nome.isEmpty()) {
                // The folder carries the new reference as its own, in the budgets folder itself.
                if (!PastasOrcamentos::nomeValido(nome) || !nome.startsWith(ref + QLatin1Char('-'))
                    || nome.contains(QStringLiteral(".."))) {
                    // For reference 1234, both 1235-Escola and a plain 1234 fail the prefix test.
                    // The name is not asked for again; the method goes on to the editor.
                    orcamMensagem(Linguagens2::Traduz(kListaNomePastaInvalido).arg(ref), MsgBoxCentrada::Aviso);
                } else {
                    // What follows the first hyphen becomes the name handed to the editor:
                    // 1234-Escola gives Escola. It is kept even if the folder then cannot be
                    // created.
                    const int traco = nome.indexOf(QLatin1Char('-'));
                    m_novoNomeObra = traco >= 0 ? nome.mid(traco + 1) : nome;
                    const QString destino = pastas.caminho(nome);
                    const QString modelo = orcamPastaModelo();
                    // The folder is made before the model is looked at, so a missing model still
                    // leaves the folder, and a copy that fails midway leaves what was already
                    // copied.
                    if (!QDir().mkpath(destino)) {
                        orcamMensagem(Linguagens2::Traduz(kListaPastaNaoCriada).arg(QDir::toNativeSeparators(destino)), MsgBoxCentrada::Aviso);
                    } else if (PastaModelosOrcamento.trimmed().isEmpty() || !QFileInfo(modelo).isDir()) {
                        orcamMensagem(Linguagens2::Traduz(kListaSemPastaModelo).arg(QDir::toNativeSeparators(destino)), MsgBoxCentrada::Aviso);
                    } else if (!orcamCopiaConteudo(modelo, destino)) {
                        orcamMensagem(Linguagens2::Traduz(kListaPastaNaoCriada).arg(QDir::toNativeSeparators(destino)), MsgBoxCentrada::Aviso);
                    }
                }
            }
        }
    }
    int linha = linhaDoId(novo.id);
    if (linha < 1 && Check1->isChecked()) {
        // A reference that runs behind the years falls outside the last three years' prefixes:
        // the whole register is listed, so that the new tender is seen and no other one edited.
        Check1->setChecked(false);
        Actualizar();
        linha = linhaDoId(novo.id);
    }
    if (linha < 1) {
        // No edit follows that would use up the name, so it is dropped here.
        m_novoNomeObra.clear();
        return;
    }
    MSFG->setRow(linha);
    MSFG->setCol(colObra);
    // Keeps three rows in view above the new one: row 15 puts row 12 at the top. Up to row 10 the
    // scroll position is left alone.
    if (linha > 10)
        MSFG->setTopRow(linha - 3);
    // The current column is colObra, so this takes the editarDados branch, which passes
    // m_novoNomeObra on.
    MSFG_DblClick();
}

// Returns 0 when the id is not listed, which no tender can have as its row because row 0 is the
// header.
int frmControleOrcam::linhaDoId(qint64 id) const
{
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (MSFG->TextMatrix(r, colId).toLongLong() == id)
            return r;
    return 0;
}

// Opens the first file, in name order, whose path contains the text, ignoring case. Subfolders are
// not searched, and with no match the user is told the text and the folder.
void frmControleOrcam::AbreFicheiroProcesso(const QString &texto)
{
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    const QString pasta = fs::joinPath(fs::localPath(PastaControlo), QStringLiteral("procedimentos"));
    const QDir dir(pasta);
    if (PastaControlo.trimmed().isEmpty() || !dir.exists() || !QFileInfo(pasta).isReadable()) {
        orcamMensagem(Linguagens2::Traduz(kListaPastaProcedimentosIlegivel), MsgBoxCentrada::Aviso);
        return;
    }
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files, QDir::Name))
        if (f.filePath().toLower().contains(texto.toLower())) {
            shell::openDocument(f.filePath());
            return;
        }
    orcamMensagem(Linguagens2::Traduz(6139)
                      .arg(texto, PastaControlo + QStringLiteral("procedimentos\\")));
}

void frmControleOrcam::Ok_Click()
{
    close();
}

// Closing is refused while a load still works on this window. The widths are saved after the base
// class has accepted the close, and just when the list had been loaded, so unset widths do not
// replace the stored ones.
void frmControleOrcam::closeEvent(QCloseEvent *evento)
{
    if (m_aCarregar && m_aberta) {
        evento->ignore();
        return;
    }
    JanelaGrelha::closeEvent(evento);
    if (!evento->isAccepted() || !m_carregada || !m_aberta)
        return;
    settings::SaveSetting(kListaApp, kListaSeccao, QStringLiteral("larguracolunanome"), QString::number(MSFG->ColWidth(colObra)));
    settings::SaveSetting(kListaApp, kListaSeccao, QStringLiteral("larguracolunadonoobra"), QString::number(MSFG->ColWidth(colDono)));
}

void frmControleOrcam::Form_Resize()
{
    if (m_aCarregar || !m_carregada || !m_aberta)
        return;
    // The general width goes first because lines below override it for columns in this range, such
    // as colTipo; in the other order they would fall back to 1000.
    for (int c = colTipo; c <= colAdjudicatario; ++c)
        MSFG->setColWidth(c, 1000);
    MSFG->setColWidth(colTipo, 1850);
    for (int c : {int(colRCons), int(colRMed), int(colRProp)})
        MSFG->setColWidth(c, 600);
    // Width 0 hides the id and the sort key from the user while the code can still read them from
    // the grid.
    MSFG->setColWidth(colId, 0);
    MSFG->setColWidth(colOrdenacao, 0);
    MSFG->setColWidth(colRef, 800);
    MSFG->setColWidth(colEstado, 2000);
    MSFG->setColWidth(colAP, 300);
    const int nome = int(settings::GetSettingNumber(kListaApp, kListaSeccao, QStringLiteral("LarguraColunaNome"), 6000));
    const int dono = int(settings::GetSettingNumber(kListaApp, kListaSeccao, QStringLiteral("LarguraColunaDonoObra"), 4000));
    // Stored widths are held within limits: 12000 becomes 10000 here, and a negative one becomes
    // 0.
    MSFG->setColWidth(colObra, std::clamp(nome, 0, 10000));
    MSFG->setColWidth(colDono, std::clamp(dono, 0, 8000));
    DesenhaMoldura();
}
