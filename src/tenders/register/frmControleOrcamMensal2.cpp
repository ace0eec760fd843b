#include "tenders/register/frmControleOrcamMensal2.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "tenders/register/LinhaOrcamento.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

using RegistoOrcamentos::Campo;

const QString kPeriodoApp = QStringLiteral("VidAdud");
const QString kPeriodoSeccao = QStringLiteral("Settings");

} // namespace

frmControleOrcamMensal2::frmControleOrcamMensal2(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmControleOrcamMensal2"), parent)
{
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this, true);
    connect(Ok, &CommandB::Click, this, [this] { close(); });
    DefineBotoesDialogo(Ok, Ok);
    MSFG->setCols(NumeroColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    DispoeGrelhaSobreBotoes({}, Ok);
}

void frmControleOrcamMensal2::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregada)
        Form_Load();
}

void frmControleOrcamMensal2::Form_Load()
{
    m_carregada = true;
    m_aCarregar = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    {
        ui::twips::setHeight(*this, settings::GetSettingNumber(kPeriodoApp, kPeriodoSeccao, QStringLiteral("ControleCOM2H"), 6000));
        ui::twips::setWidth(*this, settings::GetSettingNumber(kPeriodoApp, kPeriodoSeccao, QStringLiteral("ControleCOM2W"), 8200));
    }
    PastaDadosEmpresa = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDados"));
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    PastaModelosOrcamento = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaModeloOrcamentos"));
    static const int titulos[NumeroColunas] = {
        3006, 431, 8457, 7237, 8492, 8493, 8494, 8498, 8499,
        4135, 8500, 8501, 8502, 8503, 8504, 8505, 8506,
        8507, 8508, 8509, 8510, 8511, 8512};
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(titulos[c]));
    MSFG->setColAlignment(colRef, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setColAlignment(colObra, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setWordWrap(true);
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaFlexGrid();
    m_aCarregar = false;
    Form_Resize();
}

QDate frmControleOrcamMensal2::InicioPeriodo() const
{
    if (const std::optional<QDate> mes = FuncoesPublicas::LeTextoMes(data))
        return *mes;
    if (const std::optional<QDate> dia = RegistoOrcamentos::LeData(data))
        return *dia;
    return {};
}

void frmControleOrcamMensal2::CarregaFlexGrid()
{
    CargaGrelha carga(*MSFG);
    EsqueceRealce();
    std::vector<RegistoOrcamentos::Registo> registos;
    try {
        db::Database base = RegistoOrcamentos::Abre(PastaControlo);
        registos = RegistoOrcamentos::PorDataProposta(base);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, RegistoOrcamentos::CaminhoFicheiro(PastaControlo));
    }
    const QDate inicio = InicioPeriodo();
    const QDate fim = inicio.isValid() ? inicio.addMonths(NumeroMeses) : QDate();
    const bool adjudicadas = TipoLista == QLatin1String("adjudicadas");
    const bool apresentadas = TipoLista == QLatin1String("apresentadas");
    MSFG->setRows(1);
    int r = 0;
    for (const RegistoOrcamentos::Registo &reg : registos) {
        std::optional<QDate> dia;
        if (apresentadas)
            dia = RegistoOrcamentos::LeData(reg[Campo::dataproposta]);
        else if (adjudicadas && reg.codigo(Campo::resultado_adjudicada) == 0)
            dia = RegistoOrcamentos::LeData(reg[Campo::resultado_dataadjudicacao]);
        if (!dia || !inicio.isValid() || *dia < inicio || *dia >= fim)
            continue;
        ++r;
        MSFG->setRows(r + 1);
        MSFG->setTextMatrix(r, colId, reg.texto(Campo::id));
        MSFG->setTextMatrix(r, colRef, reg.texto(Campo::ref));
        MSFG->setTextMatrix(r, colOrdenacao, QStringLiteral("9%1").arg(r, 8, 10, QLatin1Char('0')));
        LinhaOrcamento::Preenche(*MSFG, r, reg, LinhaOrcamento::Periodo());
    }
    if (r > 0) {
        MSFG->setRow(1);
        MSFG->setCol(colObra);
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmControleOrcamMensal2::Actualizar()
{
    if (m_aCarregar)
        return;
    m_aCarregar = true;
    CarregaFlexGrid();
    m_aCarregar = false;
    MSFG->setRedraw(true);
}

void frmControleOrcamMensal2::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, colRef, 20);
}

void frmControleOrcamMensal2::MSFG_DblClick()
{
    if (m_aCarregar || MSFG->Rows() <= 1 || MSFG->Row() < 1)
        return;
    editarDados(MSFG->Row());
    MSFG->setRedraw(true);
}

void frmControleOrcamMensal2::editarDados(int numerolinha)
{
    if (numerolinha < 1 || numerolinha >= MSFG->Rows())
        return;
    MSFG->setBackColorSel(RGB(128, 128, 0));
    MSFG->select(numerolinha, 0, numerolinha, NumeroColunas - 1);
    const QString id = MSFG->TextMatrix(numerolinha, colId);
    {
        QPointer<ChildWindow> janela(WindowRegistry::create(QStringLiteral("frmControleOrcam2")));
        if (janela) {
            janela->setProperty("NomeObra", QString(MSFG->TextMatrix(numerolinha, colRef) + QLatin1Char('-')
                                                    + MSFG->TextMatrix(numerolinha, colObra)));
            janela->setProperty("CODIGOOBRA", id.toLongLong());
            janela->setProperty("numerolinha", numerolinha);
            ui::dialogHost().runModal(*janela);
            delete janela.data();
        }
    }
    // What the editor saved shows at once; the same tender stays selected, by its id.
    Actualizar();
    int linha = MSFG->Rows() - 1;
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (MSFG->TextMatrix(r, colId) == id) {
            linha = r;
            break;
        }
    if (linha >= 1) {
        MSFG->setRow(linha);
        MSFG->select(linha, 0, linha, NumeroColunas - 1);
    }
    MSFG->setBackColorSel(RGB(128, 128, 128));
    MSFG->setRedraw(true);
}

void frmControleOrcamMensal2::AbrePasta(const QString &referencia)
{
    LinhaOrcamento::AbrePasta(referencia);
}

void frmControleOrcamMensal2::closeEvent(QCloseEvent *evento)
{
    if (m_aCarregar) {
        evento->ignore();
        return;
    }
    JanelaGrelha::closeEvent(evento);
    if (!evento->isAccepted() || !m_carregada)
        return;
    settings::SaveSetting(kPeriodoApp, kPeriodoSeccao, QStringLiteral("ControleCOM2H"), QString::number(ui::twips::height(*this)));
    settings::SaveSetting(kPeriodoApp, kPeriodoSeccao, QStringLiteral("ControleCOM2W"), QString::number(ui::twips::width(*this)));
}

void frmControleOrcamMensal2::Form_Resize()
{
    if (m_aCarregar || !m_carregada)
        return;
    MSFG->setColWidth(0, 0);
    MSFG->setColWidth(1, 800);
    MSFG->setColWidth(2, 1400);
    MSFG->setColWidth(3, 4000);
    MSFG->setColWidth(4, 3000);
    MSFG->setColWidth(5, 1700);
    for (int c = 6; c <= 21; ++c)
        MSFG->setColWidth(c, 1000);
    MSFG->setColWidth(colOrdenacao, 0);
    MSFG->setRowHeight(0, 800);
    DesenhaMoldura();
}
