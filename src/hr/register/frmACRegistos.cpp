#include "hr/register/frmACRegistos.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/SelecoesControlo.h"
#include "firm/Direitos.h"
#include "hr/data/HrSchema.h"
#include "hr/data/SiteLabel.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kNaoAbre = 1002;
constexpr int kSair = 204;
constexpr int kSemDireito = 6763;
constexpr int kNaoLido = 6764;
constexpr int kObrasNaoLidas = 6765;

using RegistoMes::PrimeiraColunaDia;

// The information columns.
enum Coluna {
    ColId = 0,
    ColNome = 1,
    ColDias = 2,
    ColHoras = 3,
    ColHorasSupl = 4,
    ColFaltasJust = 5,
    ColFaltasInj = 6,
    ColFerias = 7,
    ColBaixa = 8,
    ColAdmissao = 11,
    ColGozadas = 12,
    ColMarcadas = 13,
    ColTotalFerias = 14,
    ColDireito = 15,
    ColReceber = 16
};

QString registosTexto(const char *texto)
{
    return Linguagens2::Traduz(0, QString::fromUtf8(texto));
}

void registosAvisa(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, 48);
}

QString registosData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString registosHoras(double horas)
{
    return FuncoesPublicas::FormataQuantidade(horas, 4);
}

// What comes with the entry of days stays in its place, disabled, saying so.
void registosMaisTarde(QWidget *w)
{
    w->setEnabled(false);
    w->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

CommandB *registosBotao(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *b = new CommandB(pai);
    b->setObjectName(QLatin1String(nome));
    b->setCaption(legenda);
    b->setMinimumSize(ui::twips::toPixelsX(1335), ui::twips::toPixelsY(375));
    return b;
}

} // namespace

frmACRegistos::frmACRegistos(QWidget *parent) : JanelaGrelha(QStringLiteral("frmACRegistos"), parent)
{
    setWindowTitle(registosTexto("Registo de Trabalho"));
    montaJanela();
    const QString nome = objectName();
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this, nome](int v) { GuardaEvento(nome, "VScroll1_Change", [&] { VScroll1_Change(v); }); });
    connect(Option1, &QRadioButton::clicked, this, [this, nome] { GuardaEvento(nome, "Option1_Click", [&] { Option1_Click(); }); });
    connect(Option3, &QRadioButton::clicked, this, [this, nome] { GuardaEvento(nome, "Option3_Click", [&] { Option3_Click(); }); });
    connect(Check1, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Check1_Click", [&] { Check1_Click(); }); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { Ok_Click(); });
}

frmACRegistos::~frmACRegistos() = default;

void frmACRegistos::montaJanela()
{
    MSFG->setFixedRows(2);
    MSFG->setFixedCols(2);
    MSFG->setCols(PrimeiraColunaDia);
    MSFG->setRows(2);
    MSFG->setWordWrap(true);
    MSFG->setAllowBigSelection(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    VScroll1 = new QScrollBar(Qt::Horizontal, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, 200);
    VScroll1->setValue(100);
    // A drag of the thumb is one change when it ends: one month, one rebuild.
    VScroll1->setTracking(false);
    VScroll1->setFixedWidth(ui::twips::toPixelsX(1200));
    Option1 = new QRadioButton(registosTexto("Operários"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option3 = new QRadioButton(registosTexto("Não Operários"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option2 = new QRadioButton(registosTexto("por obra"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    registosMaisTarde(Option2);
    Check1 = new QCheckBox(registosTexto("todas as obras"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label2 = new QLabel(registosTexto("Total horas do mês:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(registosTexto("Total salários do mês:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setProperty("soma", true);
    CopiarClipboard = registosBotao(this, "CopiarClipboard", registosTexto("Copiar"));
    registosMaisTarde(CopiarClipboard);
    ImprimirSalarios = registosBotao(this, "ImprimirSalarios", registosTexto("Mapa de Salários"));
    ImprimirSalarios->setMinimumWidth(ui::twips::toPixelsX(1900));
    registosMaisTarde(ImprimirSalarios);
    Ok = registosBotao(this, "Ok", Linguagens2::Traduz(kSair));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->hide();

    auto *mes = new QVBoxLayout;
    mes->setSpacing(2);
    mes->addWidget(Label1);
    mes->addWidget(VScroll1);
    auto *vistas = new QVBoxLayout;
    vistas->setSpacing(0);
    vistas->addWidget(Option1);
    vistas->addWidget(Option3);
    vistas->addWidget(Option2);
    auto *totais = new QVBoxLayout;
    totais->setSpacing(2);
    totais->addWidget(Label2);
    totais->addWidget(Label3);
    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(ui::twips::toPixelsX(30), 0, ui::twips::toPixelsX(30), ui::twips::toPixelsY(60));
    barra->addLayout(mes);
    barra->addSpacing(12);
    barra->addLayout(vistas);
    barra->addWidget(Check1, 0, Qt::AlignTop);
    barra->addSpacing(12);
    barra->addLayout(totais);
    barra->addSpacing(12);
    barra->addWidget(CopiarClipboard);
    barra->addWidget(ImprimirSalarios);
    barra->addStretch(1);
    barra->addWidget(Ok);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(ui::twips::toPixelsY(60));
    janela->addWidget(MSFG, 1);
    janela->addLayout(barra);
}

bool frmACRegistos::Form_Load()
{
    // Salaries, sick leave and absences: the register is for the HR staff only, whatever opens it.
    if (!Direitos::TemAutorizacao(QStringLiteral("RecursosHumanos"))) {
        registosAvisa(Linguagens2::Traduz(kSemDireito));
        return false;
    }
    // The folder is read first, so that the upgrade and the register work on the same file.
    PastaControlo = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                         QStringLiteral("NomePastaDadosControlo"), QString());
    HrSchema::Abertura abertura = HrSchema::Abre(PastaControlo, 1, 9);
    if (!abertura.base)
        return false;
    BdAjudasCusto = *abertura.base;

    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    FuncoesPublicas::AjustaAlturaListaCombo(Combo2, 40);
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    resize(ui::twips::toPixelsX(settings::GetSettingNumber(app, seccao, QStringLiteral("ControleACW"), 8000)),
           ui::twips::toPixelsY(settings::GetSettingNumber(app, seccao, QStringLiteral("ControleACH"), 8000)));

    const QDate hoje = Relogio::Hoje();
    MesActual = QDate(hoje.year(), hoje.month(), 1);
    MSFG->setTextMatrix(0, ColId, QStringLiteral("ID"));
    MSFG->setTextMatrix(0, ColNome, registosTexto("Nome"));
    m_ultimaPosicao = 100;
    Actualizar();
    return true;
}

RegistoMes::Vista frmACRegistos::vista() const
{
    if (Option3->isChecked())
        return RegistoMes::Vista::NaoOperarios;
    if (Option2->isChecked())
        return RegistoMes::Vista::PorObra;
    return RegistoMes::Vista::Operarios;
}

bool frmACRegistos::abreBase()
{
    const QString caminho = HrSchema::CaminhoFicheiro(PastaControlo);
    try {
        if (BdAjudasCusto.isOpen())
            BdAjudasCusto.close();
        BdAjudasCusto = db::Database::open(caminho, fs::isWritableFile(caminho) ? db::Database::Mode::ReadWrite
                                                                                : db::Database::Mode::ReadOnly);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "The labour register could not open the personnel database:" << e.what();
        registosAvisa(Linguagens2::Traduz(kNaoAbre) + QStringLiteral(":\n") + QDir::toNativeSeparators(caminho));
        return false;
    }
}

void frmACRegistos::Actualizar()
{
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool lido = false;
    if (abreBase()) {
        try {
            m_mes = RegistoMes::Carrega(BdAjudasCusto, MesActual, vista(), Relogio::Hoje());
            lido = true;
        } catch (const std::exception &e) {
            qWarning() << "The labour register could not read its month:" << e.what();
        }
    }
    if (!lido) {
        // The month stays and shows its days, without employees.
        m_mes = RegistoMes::Dias(MesActual, vista());
    }
    EscreveCabecalhoDias();
    CarregaComboObras();
    CarregaComboCodigos();
    CarregaRegistos();
    QApplication::restoreOverrideCursor();
    MSFG->setRedraw(redraw);
    if (!lido && BdAjudasCusto.isOpen())
        registosAvisa(Linguagens2::Traduz(kNaoLido).arg(QDir::toNativeSeparators(BdAjudasCusto.path())));
}

void frmACRegistos::EscreveCabecalhoDias()
{
    Label1->setText(Linguagens2::FormataData(MesActual, QStringLiteral("MMM/yyyy")));
    MSFG->setCols(PrimeiraColunaDia);
    MSFG->setCols(PrimeiraColunaDia + int(m_mes.colunas.size()));
    for (int c = 2; c < MSFG->Cols(); ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    for (std::size_t i = 0; i < m_mes.colunas.size(); ++i) {
        const RegistoMes::ColunaDia &dia = m_mes.colunas[i];
        const int c = PrimeiraColunaDia + int(i);
        MSFG->setTextMatrix(0, c, RegistoMes::CabecalhoDia(dia));
        MSFG->setTextMatrix(1, c, registosData(dia.data));
    }
    Form_Resize();
}

QString frmACRegistos::SiglaObra(QString &obra)
{
    obra = obra.trimmed();
    return SiteLabel::Sigla(obra);
}

void frmACRegistos::CarregaComboObras()
{
    Combo1->clear();
    SiglasObras.clear();
    if (vista() == RegistoMes::Vista::NaoOperarios || MesActual < RegistoMes::InicioRegisto())
        return;
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        db::Database obras = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        db::Recordset rs = SelecoesControlo::ObrasPorCodigo(obras, !Check1->isChecked());
        Combo1->addItem(QString());
        for (; !rs.eof(); rs.moveNext()) {
            QString obra = rs.value(QStringLiteral("obra")).toText();
            const QString sigla = SiglaObra(obra);
            if (obra.isEmpty() || obra == QLatin1String("Obra"))
                continue;
            Combo1->addItem(SiteLabel::Codifica(obra));
            SiglasObras.push_back({obra, sigla});
        }
        if (rs.recordCount() > 0)
            Combo1->setCurrentIndex(0);
    } catch (const std::exception &e) {
        // The register still shows the month; the sites are missing until the file can be read.
        qWarning() << "The labour register could not read the works:" << e.what();
        Combo1->clear();
        SiglasObras.clear();
        if (!m_avisouObras) {
            m_avisouObras = true;
            registosAvisa(Linguagens2::Traduz(kObrasNaoLidas).arg(QDir::toNativeSeparators(caminho)));
        }
    }
}

void frmACRegistos::CarregaComboCodigos()
{
    Combo2->clear();
    Combo2->addItem(QString());
    for (const char *codigo : {"Fjs-Falta Justificada", "Fin-Falta Injustificada", "FER-Férias", "Cfe-Trabalhou no Feriado",
                               "Bxa-Baixa", "Lay-Layoff"})
        Combo2->addItem(QString::fromUtf8(codigo));
    if (vista() == RegistoMes::Vista::NaoOperarios || MesActual < RegistoMes::InicioRegisto())
        return;
    for (int i = 1; i <= 26; ++i)
        Combo2->addItem(FuncoesPublicas::FormataQuantidade(i / 2.0, 1));
}

void frmACRegistos::CarregaRegistos()
{
    MSFG->setRows(2);
    if (m_mes.vista == RegistoMes::Vista::PorObra)
        return;
    const int n = int(m_mes.funcionarios.size());
    MSFG->setRows(2 + n);
    for (int i = 0; i < n; ++i)
        mostraFuncionario(2 + i, m_mes.funcionarios[std::size_t(i)]);

    ui::FlexGridModel &modelo = MSFG->model();
    if (n > 0) {
        const int ultima = 1 + n;
        modelo.changeStyles(2, ColDias, ultima, ColBaixa, [](ui::FlexCellStyle &s) { s.backColor = RegistoMes::Cores::Contadores; });
        modelo.changeStyles(2, ColGozadas, ultima, ColTotalFerias, [](ui::FlexCellStyle &s) { s.backColor = RegistoMes::Cores::Ferias; });
        modelo.changeStyles(2, ColDireito, ultima, ColDireito, [](ui::FlexCellStyle &s) { s.backColor = RegistoMes::Cores::Direito; });
    }
    MSFG->setRow(2 <= MSFG->Rows() - 1 ? 2 : 1);
    MSFG->setCol(ColNome);

    const bool operarios = m_mes.vista == RegistoMes::Vista::Operarios;
    MSFG->setTextMatrix(0, ColNome, (operarios ? registosTexto("Nome (%1 operários)") : registosTexto("Nome (%1 funcionários)")).arg(n));
    TotalHorasMes = m_mes.totalHorasMes;
    TotalSalariosMes = FuncoesPublicas::DeUnidades(m_mes.totalSalariosCentimos, 2);
    Salarios = m_mes.salarios();
    Label2->setText(registosTexto("Total Horas do Mês: ") + registosHoras(TotalHorasMes));
    Label3->setText(registosTexto("Total salários: ") + FuncoesPublicas::FormataNumero(TotalSalariosMes, 2) + QStringLiteral("€"));
}

void frmACRegistos::mostraFuncionario(int linha, const RegistoMes::Funcionario &f)
{
    ui::FlexGridModel &modelo = MSFG->model();
    MSFG->setRowHeight(linha, 400);
    MSFG->setTextMatrix(linha, ColId, QString::number(f.id));
    MSFG->setTextMatrix(linha, ColNome, f.nome);
    if (f.diaPorRegistar)
        modelo.changeStyles(linha, ColNome, linha, ColNome, [](ui::FlexCellStyle &s) { s.foreColor = RegistoMes::Cores::Vermelho; });

    const RegistoMes::Contadores &c = f.contadores;
    if (c.horasPeriodo != 0) {
        MSFG->setTextMatrix(linha, ColDias, QString::number(c.diasTrabalhados));
        MSFG->setTextMatrix(linha, ColHoras, registosHoras(c.horasPeriodo));
        MSFG->setTextMatrix(linha, ColHorasSupl, registosHoras(c.horasPeriodo - 8.0 * c.diasTrabalhados));
    }
    const std::pair<int, int> contagens[] = {
        {ColFaltasJust, c.faltasJustificadas}, {ColFaltasInj, c.faltasInjustificadas}, {ColFerias, c.saldoFerias}, {ColBaixa, c.diasBaixa}};
    for (const auto &[coluna, valor] : contagens)
        if (valor != 0)
            MSFG->setTextMatrix(linha, coluna, QString::number(valor));
    if (f.dataadmissao)
        MSFG->setTextMatrix(linha, ColAdmissao, registosData(*f.dataadmissao));

    if (f.ferias.gozadas)
        MSFG->setTextMatrix(linha, ColGozadas, QString::number(*f.ferias.gozadas));
    if (f.ferias.marcadas > 0)
        MSFG->setTextMatrix(linha, ColMarcadas, QString::number(f.ferias.marcadas));
    if (f.ferias.total > 0)
        MSFG->setTextMatrix(linha, ColTotalFerias, QString::number(f.ferias.total));
    if (f.ferias.direito)
        MSFG->setTextMatrix(linha, ColDireito, QString::number(*f.ferias.direito));
    if (f.salario) {
        MSFG->setTextMatrix(linha, ColReceber, FuncoesPublicas::FormataNumero(f.salario->ValorAReceber, 2));
        const int cor = f.pintaDuodecimos ? RegistoMes::Cores::Duodecimos : RegistoMes::Cores::Branco;
        modelo.changeStyles(linha, ColReceber, linha, ColReceber, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
    }

    for (std::size_t i = 0; i < f.dias.size(); ++i) {
        const RegistoMes::Celula &dia = f.dias[i];
        const int coluna = PrimeiraColunaDia + int(i);
        if (dia.registo)
            MSFG->setTextMatrix(linha, coluna, dia.texto);
        if (!dia.registo && !dia.fundo)
            continue;
        modelo.changeStyles(linha, coluna, linha, coluna, [&dia](ui::FlexCellStyle &s) {
            if (dia.registo)
                s.fontSize = 7.5f;
            if (dia.negrito)
                s.bold = 1;
            if (dia.fundo)
                s.backColor = *dia.fundo;
            if (dia.letra)
                s.foreColor = *dia.letra;
        });
    }
}

void frmACRegistos::Form_Resize()
{
    namespace tw = ui::twips;
    const QString legenda = QLatin1Char('\n') + RegistoMes::LegendaPeriodo(MesActual.isValid() ? MesActual : Relogio::Hoje());
    const char *const comLegenda[] = {"Dias", "Horas", "Horas Supl.", "Faltas Just.", "Faltas Inj.",
                                      "Férias", "Baixa", "Deslocações", "Estadia"};
    for (int c = ColDias; c <= 10; ++c)
        MSFG->setTextMatrix(0, c, registosTexto(comLegenda[c - ColDias]) + legenda);
    const char *const fixos[] = {"Data início do funcionário", "Férias Gozadas no Ano (inclui este mês)",
                                 "Restantes Férias Marcadas no Ano", "Total férias do ano", "Férias a que tem direito",
                                 "Valor a receber"};
    for (int c = ColAdmissao; c <= ColReceber; ++c)
        MSFG->setTextMatrix(0, c, registosTexto(fixos[c - ColAdmissao]));

    // Shares of the grid's width, never so narrow that a figure or a heading is cut: on a small
    // window the days scroll beside the fixed names.
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    auto largura = [w](double parte, int minimo) { return std::max(int(std::lround(parte * w)), minimo); };
    MSFG->setRowHeight(0, 1350);
    MSFG->setRowHeight(1, 0);
    const bool naoOperarios = vista() == RegistoMes::Vista::NaoOperarios;
    for (int c = 0; c < MSFG->Cols(); ++c) {
        int l = 0;
        if (c == ColNome)
            l = largura(0.11, 2200);
        else if (c >= ColDias && c <= ColBaixa)
            l = naoOperarios && c <= ColHorasSupl ? 0 : largura(0.018, 660);
        else if (c >= ColGozadas && c <= ColTotalFerias)
            l = largura(0.023, 960);
        else if (c == ColReceber)
            l = largura(0.04, 1200);
        else if (c >= PrimeiraColunaDia)
            l = largura(0.018, 540);
        MSFG->setColWidth(c, l);
    }
    MSFG->setFixedCols(2);
    tw::setWidth(*Label, MSFG->ColWidth(ColDias));
    DesenhaMoldura();
}

void frmACRegistos::MSFG_DblClick()
{
    // The detail windows come with the entry of days.
}

void frmACRegistos::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    MSFG->setCol(ColNome);
    MSFG->setFocus();
}

void frmACRegistos::VScroll1_Change(int posicao)
{
    if (posicao == m_ultimaPosicao)
        return;
    MesActual = QDate(MesActual.year(), MesActual.month(), 1).addMonths(posicao > m_ultimaPosicao ? 1 : -1);
    // The bar goes back to the middle, so that it never runs out of room either way.
    {
        const QSignalBlocker bloqueio(VScroll1);
        VScroll1->setValue(100);
    }
    m_ultimaPosicao = 100;
    Actualizar();
    DesenhaMoldura();
}

void frmACRegistos::Option1_Click()
{
    Actualizar();
}

void frmACRegistos::Option3_Click()
{
    Actualizar();
}

void frmACRegistos::Check1_Click()
{
    if (vista() != RegistoMes::Vista::PorObra)
        Actualizar();
}

void frmACRegistos::Ok_Click()
{
    close();
}
