// The docked composition panel: the article the list hands in, the stepper through the list, the
// write-back of what the user changed and the drops from the docked pickers.

#include "budget/composition/frmArtgActvRec2.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "budget/composition/ResumoComposicao.h"
#include "budget/pickers/ArrastoSeletor.h"
#include "budget/pickers/EscolhaSeletor.h"
#include "common/grid/ColunasValores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>

#include <utility>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kPainelRepouso = 10;
constexpr int kTextoObservacoesLongas = 5470;

void painelGravaDefinicao(const char *chave, const QString &valor)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QLatin1String(chave), valor);
}

// What a drop needs of one marked item, read by its ID from the database the picker shows: the
// stored values, never the picker's rounded display.
EscolhaSeletor::Item painelLeItem(db::Database &base, const QString &tabela, bool actividade, qint64 id)
{
    const QString campos = QLatin1String(actividade ? "Grupo, Nome, Unidade" : "Grupo, Nome, Unidade, Tipo, PrecoUnitario, Data");
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(campos, base.quotedTable(tabela)), {id});
    if (rs.eof())
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("No row %1 in %2.").arg(id).arg(tabela));
    EscolhaSeletor::Item item;
    item.id = id;
    item.grupo = rs.value(0).toLong();
    item.nome = rs.value(1).toText();
    item.unidade = rs.value(2).toText();
    if (!actividade) {
        item.tipo = int(rs.value(3).toLong());
        item.preco = rs.value(4).toDouble();
        item.data = rs.value(5).toText();
    }
    return item;
}

} // namespace

frmArtgActvRec2::frmArtgActvRec2(QWidget *parent) : frmArtgActvRec(QStringLiteral("frmArtgActvRec2"), parent)
{
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, 2 * kPainelRepouso);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(kPainelRepouso);
    VScroll1->setFocusPolicy(Qt::NoFocus);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { VScroll1_Change(v); });
    // After the editor's own handlers: the review box and the measurement sheet.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Mudou(); });
    connect(Medicoes, &QPushButton::clicked, this, [this] { Medicoes_Fechou(); });
    Remover->setText(Linguagens2::Traduz(315));
    // Components reach the panel by the pickers' drops; the editor's own ways in are not here.
    for (QWidget *w : std::initializer_list<QWidget *>{InserirActv, InserirRec, UserControl12, UserControl13, criarMat, CriarSub,
                                                        cmdrevisao, Check3, LabelT, Line2, Line3, Label11, Label12, Label13,
                                                        Picture8})
        w->hide();
    MSFG->setAcceptDrops(true);
    MSFG->installEventFilter(this);
}

frmArtgActvRec2::~frmArtgActvRec2() = default;

int frmArtgActvRec2::primeiraLinhaRecursos() const
{
    return int(std::count_if(m_linhas.begin(), m_linhas.end(), [](const MotorPrecos::LinhaActividade &l) { return l.actividade; }));
}

void frmArtgActvRec2::Form_Load()
{
    m_carregada = true;
    const QString obs = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                             QStringLiteral("ObservacoesEmArtigos"), QStringLiteral("0"));
    Check2->setChecked(obs.trimmed().toInt() == 1);
    PosicionaControlos();
}

void frmArtgActvRec2::CarregaFlexGrid()
{
    // The article's marks as the list holds them; -1 (never set) shows unchecked and stays -1
    // until the user clicks.
    if (m_lista) {
        m_revisaoLista = m_lista->property("Revisao").toInt();
        m_obsLista = m_lista->property("Observacoes").toString();
    }
    // The editor's pending insertions are not the panel's.
    instrucao = 0;
    // The budget is being closed under the expanded view: nothing to show, nothing to tell.
    if (!DbOrcamento.isOpen()) {
        MSFG->setRows(1);
        return;
    }
    RecarregaSemEscrever();
    Check1->setChecked(m_revisaoLista == 1);
    m_revisaoAnterior = Check1->isChecked() ? 1 : 0;
    MudouRevisao = false;
    Obs->setPlainText(m_obsLista.trimmed().isEmpty() ? QString() : m_obsLista);
    // A reviewer's observation ("!" first or second) is not an ordinary user's to change.
    const bool marcada = m_obsLista.size() >= 2 && (m_obsLista.at(0) == QLatin1Char('!') || m_obsLista.at(1) == QLatin1Char('!'));
    Obs->setEnabled(!marcada || Revisor());
}

void frmArtgActvRec2::RecarregaSemEscrever()
{
    const bool antes = m_aCarregar;
    m_aCarregar = true;
    frmArtgActvRec::CarregaFlexGrid();
    m_aCarregar = antes;
}

void frmArtgActvRec2::OrdenaLinhas(std::vector<MotorPrecos::LinhaActividade> &linhas)
{
    OrdenaPorGrupoENome(linhas);
}

void frmArtgActvRec2::CarregaLinha(int r, const MotorPrecos::LinhaActividade &l)
{
    frmArtgActvRec::CarregaLinha(r, l);
    // Each row names its own group, "n/a" included.
    for (const auto &[id, nome] : m_grupos)
        if (id == l.grupo) {
            MSFG->setTextMatrix(r, ColGrupo, nome);
            break;
        }
}

void frmArtgActvRec2::CalculaTotais()
{
    frmArtgActvRec::CalculaTotais();
    // The figures along the bottom take the widths of the texts just written: on a narrow panel
    // they are placed at those widths, which were an empty label's before.
    if (m_carregada)
        PosicionaControlos();
    if (!m_aCarregar)
        EscreveNaLista();
}

void frmArtgActvRec2::EscreveNaLista()
{
    if (!m_lista || estenumeroartigo <= 0)
        return;
    // A locked observation goes back as the list holds it.
    QString obs = Obs->isEnabled() ? Obs->toPlainText() : m_obsLista;
    const int tamanho = ComposicaoGrelha::TamanhoCampo(DbOrcamento, TabelasOrcamento::Nome(QStringLiteral("Artigos"), ConjuntoTabelas()),
                                                       QStringLiteral("Observacoes"));
    if (tamanho > 0 && obs.size() > tamanho) {
        // The box keeps the text for the user to shorten; the article keeps its stored one.
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoObservacoesLongas).arg(tamanho), MsgBoxCentrada::Aviso);
        obs = m_obsLista;
    }
    QMetaObject::invokeMethod(m_lista, "AtualizaPrecoArtigo", Q_ARG(int, numerolinhaA), Q_ARG(double, m_precoTotal),
                              Q_ARG(int, m_revisaoLista), Q_ARG(QString, obs), Q_ARG(QString, esteutilizador));
    m_obsLista = obs;
}

void frmArtgActvRec2::Check1_Mudou()
{
    if (!PodeEscrever()) {
        Check1->setChecked(m_revisaoLista == 1);
        return;
    }
    m_revisaoLista = Check1->isChecked() ? 1 : 0;
    EscreveNaLista();
}

void frmArtgActvRec2::Medicoes_Fechou()
{
    // The sheet may have changed the marks through the boxes.
    const int revisao = Check1->isChecked() ? 1 : 0;
    const bool mudouRevisao = revisao != (m_revisaoLista == 1 ? 1 : 0);
    if (OrcamentoBloqueado || (!mudouRevisao && Obs->toPlainText() == m_obsLista))
        return;
    if (mudouRevisao)
        m_revisaoLista = revisao;
    EscreveNaLista();
}

void frmArtgActvRec2::Obs_LostFocus()
{
    frmArtgActvRec::Obs_LostFocus();
    const QString texto = Obs->toPlainText();
    if (!Obs->isEnabled() || texto == m_obsLista || (texto.isEmpty() && m_obsLista.trimmed().isEmpty()))
        return;
    if (!PodeEscrever()) {
        Obs->setPlainText(m_obsLista.trimmed().isEmpty() ? QString() : m_obsLista);
        return;
    }
    EscreveNaLista();
}

void frmArtgActvRec2::VScroll1_Change(int valor)
{
    if (valor == kPainelRepouso || m_aPassar)
        return;
    m_aPassar = true;
    // A collapsed list's description box belongs to the row being left.
    if (m_lista && m_lista->property("Artgencolhidos").toBool())
        if (auto *caixa = m_lista->findChild<QWidget *>(QStringLiteral("Frame1"), Qt::FindDirectChildrenOnly))
            caixa->hide();
    auto *grelha = m_lista ? m_lista->findChild<ui::FlexGrid *>(QStringLiteral("MSFG")) : nullptr;
    if (grelha && grelha->Rows() > 1) {
        int r = grelha->Row();
        if (valor > kPainelRepouso && r < grelha->Rows() - 1)
            ++r;
        else if (valor < kPainelRepouso && r > 1)
            --r;
        if (r != grelha->Row()) {
            grelha->select(r, 0, r, grelha->Cols() - 1);
            grelha->showCell(r, 0);
            // The list hands its new article over as its row changes; when it did not, it is
            // asked here.
            if (numerolinhaA != r) {
                numerolinhaA = r;
                QMetaObject::invokeMethod(m_lista, "MostraPrecoComposto2", Q_ARG(QObject *, this), Q_ARG(int, r));
            }
        }
    }
    VScroll1->setValue(kPainelRepouso);
    m_aPassar = false;
}

bool frmArtgActvRec2::Ok_Click()
{
    if (Obs->hasFocus())
        Obs_LostFocus();
    close();
    return true;
}

void frmArtgActvRec2::closeEvent(QCloseEvent *evento)
{
    // Unlike the modal editor, nobody reads the panel after it closed: it goes as windows go.
    const bool apagar = testAttribute(Qt::WA_DeleteOnClose);
    frmArtgActvRec::closeEvent(evento);
    setAttribute(Qt::WA_DeleteOnClose, apagar);
}

void frmArtgActvRec2::Form_Unload()
{
    namespace tw = ui::twips;
    painelGravaDefinicao("ArtgActvRecH", QString::number(tw::height(*this)));
    painelGravaDefinicao("ArtgActvRecW", QString::number(tw::width(*this)));
    painelGravaDefinicao("ObservacoesEmArtigos", Check2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmArtgActvRec2::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // The editor's insertion and quick-creation keys, and its "next article", are not the panel's.
    if (Shift == ui::vbCtrlMask && (KeyCode == ui::vbKeyQ || KeyCode == ui::vbKeyW || KeyCode == ui::vbKeyA || KeyCode == ui::vbKeyS || KeyCode == ui::vbKeyD || KeyCode == ui::vbKeyE
                       || KeyCode == ui::vbKey1)) {
        KeyCode = 0;
        return;
    }
    frmArtgActvRec::MSFG_KeyDown(KeyCode, Shift);
}

void frmArtgActvRec2::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    // The title row has no component to act on: no menu there.
    if (MSFG->Rows() <= 1 || MSFG->Row() < 1) {
        DesenhaMoldura();
        return;
    }
    JanelaGrelha::MSFG_MouseUp(Button, Shift, x, y);
}

QStringList frmArtgActvRec2::MenuOcultas() const
{
    return {QStringLiteral("inseriratividade"), QStringLiteral("inserirrecurso"), QStringLiteral("inserirmatmo"),
            QStringLiteral("inserirsub")};
}

void frmArtgActvRec2::MSFG_DragDrop()
{
    if (NomeFormDrag != QLatin1String("frmInserirRecursos2") && NomeFormDrag != QLatin1String("frmInserirActividades2"))
        return;
    ChildWindow *picker = WindowRegistry::find(NomeFormDrag);
    if (!picker)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QMetaObject::invokeMethod(picker, "Ok_Click");
    QApplication::restoreOverrideCursor();
}

bool frmArtgActvRec2::eventFilter(QObject *objecto, QEvent *evento)
{
    // Only a docked picker's drag is taken; the picker it names hands over its marks.
    if (objecto == MSFG && (evento->type() == QEvent::DragEnter || evento->type() == QEvent::DragMove)) {
        const bool doSeletor = !ArrastoSeletor::SeletorArrastado(static_cast<QDropEvent *>(evento)->mimeData()).isEmpty();
        if (doSeletor)
            evento->accept();
        return doSeletor;
    }
    if (objecto == MSFG && evento->type() == QEvent::Drop) {
        const QString picker = ArrastoSeletor::SeletorArrastado(static_cast<QDropEvent *>(evento)->mimeData());
        if (picker.isEmpty())
            return true;
        evento->accept();
        NomeFormDrag = picker;
        MSFG_DragDrop();
        return true;
    }
    return frmArtgActvRec::eventFilter(objecto, evento);
}

bool frmArtgActvRec2::CriarRegistoRec2(const QString &nomeBase, const QVariantList &registos)
{
    return Cria(false, nomeBase, registos);
}

bool frmArtgActvRec2::CriarRegisto2(const QString &nomeBase, const QVariantList &registos)
{
    return Cria(true, nomeBase, registos);
}

bool frmArtgActvRec2::Cria(bool actividades, const QString &nomeBase, const QVariantList &registos)
{
    if (estenumeroartigo <= 0 || !PodeEscrever())
        return false;
    if (registos.isEmpty()) {
        // Nothing to link; the article is still shown again as it is stored now.
        RecarregaSemEscrever();
        DesenhaMoldura();
        return true;
    }
    const bool daBaseDados = !CaminhoBaseDados.isEmpty() && nomeBase == CaminhoBaseDados && nomeBase != CaminhoOrcamento;
    const TabelasOrcamento::Conjunto conjunto = ConjuntoTabelas();
    const QString origem = QLatin1String(actividades ? "Actividades" : "Recursos");
    const QString ligacoes = Tabela(actividades ? "ArtgActividades" : "ArtgRecursos");
    const QString campo = QLatin1String(actividades ? "Actividade" : "Recurso");
    const QString quantidade = QLatin1String(actividades ? "QuantidadeActividade" : "QuantidadeRecurso");

    QStringList repetidos;
    qint64 ultimo = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Every item, its copy from the price database and its link, or none of them.
        db::Transaction t(DbOrcamento);
        for (const QVariant &v : registos) {
            const qint64 id = v.toLongLong();
            const EscolhaSeletor::Item item =
                daBaseDados ? painelLeItem(DbBaseDados, origem, actividades, id)
                            : painelLeItem(DbOrcamento, TabelasOrcamento::Nome(origem, conjunto), actividades, id);
            ultimo = EscolhaSeletor::IdNoOrcamento(item, actividades, daBaseDados, conjunto);
            const qint64 existentes =
                DbOrcamento
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Artigo = ? AND %2 = ?").arg(ligacoes, campo), {estenumeroartigo, ultimo})
                    .toLong();
            if (existentes > 0) {
                repetidos << item.nome;
                continue;
            }
            DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Artigo, %2, %3) VALUES (?, ?, 1)").arg(ligacoes, campo, quantidade),
                                {estenumeroartigo, ultimo});
        }
        t.commit();
    } catch (const std::exception &erro) {
        QApplication::restoreOverrideCursor();
        EscolhaSeletor::MostraFalhaCopia("frmArtgActvRec2", erro);
        RecarregaSemEscrever();
        return false;
    }
    QApplication::restoreOverrideCursor();
    registoseleccionado = ultimo;
    for (const QString &nome : repetidos)
        MsgBoxCentrada::MostraMensagem(QLatin1Char('\'') + nome + QStringLiteral("' ") + Linguagens2::Traduz(actividades ? 1051 : 4035), MsgBoxCentrada::Aviso);
    if (repetidos.size() < registos.size())
        frmArtgActvRec::CarregaFlexGrid(); // the new cost goes to the list
    else
        RecarregaSemEscrever();
    SeleccionaQuantidade(ultimo, actividades);
    DesenhaMoldura();
    return true;
}

void frmArtgActvRec2::Form_Resize()
{
    PosicionaControlos();
    DesenhaMoldura();
}

void frmArtgActvRec2::PosicionaControlos()
{
    namespace tw = ui::twips;
    const int W = tw::width(*this), H = tw::height(*this);
    // The column of buttons as wide as its widest caption needs, the grid giving up the rest.
    int larguraBotoes = 1000;
    for (QPushButton *b : {Remover, UserControl11, Medicoes, Ok})
        larguraBotoes = std::max(larguraBotoes, tw::fromPixelsX(b->sizeHint().width()));
    const int larguraGrelha = std::max(W - 400 - larguraBotoes, 1000);
    // The figures along the bottom need the width of their texts; a panel narrower than that puts
    // the direct price on a line of its own above them, and everything above moves up by a line.
    // Each figure at least as wide as its drawn width, as they are placed below.
    const std::pair<QLabel *, int> figuras[] = {{Label1, 1500}, {Label2, 1200}, {Label6, 700},
                                                {Label5, 800},  {Label4, 1300}, {Label3, 900}};
    int precisa = 0;
    for (auto [label, minimo] : std::initializer_list<std::pair<QLabel *, int>>{{Label8, 1000}, {Label7, 1200}}) {
        label->adjustSize();
        precisa += std::max(minimo, tw::width(*label)) + 100;
    }
    for (auto [label, minimo] : figuras) {
        label->adjustSize();
        precisa += std::max(minimo, tw::width(*label)) + 100;
    }
    const int linhaExtra = precisa + 300 > W ? 270 : 0;
    const int alturaObs = 855;
    int alturaGrelha = 0;
    int topoRotulo = 0;
    if (Check2->isChecked()) {
        Obs->show();
        alturaGrelha = H - 650 - alturaObs - 50 - 300 - linhaExtra;
        tw::move(*Obs, 0, H - alturaObs - 400 - linhaExtra, larguraGrelha, alturaObs);
        topoRotulo = H - alturaObs - 700 - linhaExtra;
    } else {
        Obs->hide();
        alturaGrelha = H - 1000 - linhaExtra;
        topoRotulo = H - 650 - linhaExtra;
    }
    alturaGrelha = std::max(alturaGrelha, 600);
    tw::move(*MSFG, 0, 0, larguraGrelha, alturaGrelha);
    const int w = std::max(larguraGrelha - 320, 0);
    const double partes[] = {0, 0.07, 0.1, 0.4, 0.07, 0.12, 0.12, 0.12, 0};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(w * partes[c])));
    FuncoesPublicas::AjustaColunasValores(*MSFG, ColNome, {ColTipo, ColGrupo, ColUnidade}, 2500);
    tw::move(*Check1, 0, topoRotulo, 2500, 250);
    tw::move(*Check2, 2600, topoRotulo, 1400, 250);

    // The figures along the bottom, right to left: sale price, margin, cost, each as wide as its
    // text and at least its drawn width; the direct price at the left.
    const int base = H - 350;
    int direita = W - 100;
    for (auto [label, minimo] : figuras) {
        const int largura = linhaExtra ? tw::width(*label) : std::max(minimo, tw::width(*label));
        tw::move(*label, std::max(0, direita - largura), base, largura, 250);
        direita -= largura + 100;
    }
    const int linhaDirecto = base - linhaExtra;
    tw::move(*Label8, 0, linhaDirecto, std::max(1000, tw::width(*Label8)), 250);
    tw::move(*Label7, tw::width(*Label8) + 100, linhaDirecto, std::max(1200, tw::width(*Label7)), 250);
    const int esquerdaTipo = tw::left(*Label7) + tw::width(*Label7) + 100;
    const int fimTipo = linhaExtra ? W - 100 : tw::left(*Label3) - 100;
    tw::move(*Label10, esquerdaTipo, linhaDirecto - 70, std::max(fimTipo - esquerdaTipo, 200), 250);
    tw::move(*Line1, 0, linhaDirecto - 80, W, 30);

    const int esquerdaBotoes = W - 200 - larguraBotoes;
    const int alturaBotao = 360;
    int topo = 0;
    for (QPushButton *b : {Remover, UserControl11, Medicoes, Ok}) {
        tw::move(*b, esquerdaBotoes, topo, larguraBotoes, alturaBotao);
        topo += alturaBotao + 50;
    }
    tw::move(*VScroll1, esquerdaBotoes, std::max(alturaGrelha - 700, topo), 255, 700);
    Label->setFixedWidth(std::max(1, tw::toPixelsX(MSFG->ColWidth(ColNome) - 100)));
    tw::move(*Command1, -200, 0, 10, 10);
}
