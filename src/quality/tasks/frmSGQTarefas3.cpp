#include "quality/tasks/frmSGQTarefas3.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/UtilizadoresControlo.h"
#include "firm/Direitos.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "quality/tasks/AvisosTarefas.h"

#include <cmath>

namespace tw = ui::twips;

namespace {

constexpr int kResponsaveisSair = 204;
constexpr int kResponsaveisSemDireito = 6748;
constexpr int kResponsaveisColunas = 19;
const double responsaveisLarguras[] = {0, 0.2, 0.3, 0.2, 0.1, 0.1, 0.1};
const QString responsaveisApp = QStringLiteral("VidAdud");
const QString responsaveisSeccao = QStringLiteral("Settings");

} // namespace

frmSGQTarefas3::frmSGQTarefas3(QWidget *parent) : JanelaGrelha(QStringLiteral("frmSGQTarefas3"), parent)
{
    setWindowTitle(QString());
    MSFG->setCols(kResponsaveisColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    const QString titulos[] = {Linguagens2::Traduz(3006), Linguagens2::Traduz(9035), Linguagens2::Traduz(4137),
                               Linguagens2::Traduz(9036), Linguagens2::Traduz(9037), Linguagens2::Traduz(9038),
                               Linguagens2::Traduz(9039)};
    for (int c = 0; c < 7; ++c)
        MSFG->setTextMatrix(0, c, titulos[c]);
    for (int c = 1; c < kResponsaveisColunas; ++c)
        MSFG->setColAlignment(c, 4);
    PrimeiraColunaEditavel = 1;
    UltimaColunaEditavel = 6;
    Inserir = BotaoTarefas(this, "Inserir", Linguagens2::Traduz(318));
    Eliminar = BotaoTarefas(this, "Eliminar", Linguagens2::Traduz(315));
    Ok = BotaoTarefas(this, "Ok", Linguagens2::Traduz(kResponsaveisSair));
    connect(Inserir, &CommandB::Click, this, [this] { Inserir_Click(); });
    connect(Eliminar, &CommandB::Click, this, [this] { Eliminar_Click(); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    DefineBotoesDialogo(Ok, nullptr);
    DispoeGrelhaSobreBotoes({Inserir, Eliminar}, Ok);
    const int altura = settings::GetSetting(responsaveisApp, responsaveisSeccao, QStringLiteral("tarefas3V"), QStringLiteral("3000")).toInt();
    const int largura = settings::GetSetting(responsaveisApp, responsaveisSeccao, QStringLiteral("tarefas3H"), QStringLiteral("5000")).toInt();
    resize(QSize(tw::toPixelsX(largura > 0 ? largura : 5000), tw::toPixelsY(altura > 0 ? altura : 3000)).expandedTo(minimumSizeHint()));
}

void frmSGQTarefas3::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (m_iniciada)
        return;
    m_iniciada = true;
    int tamanho = TamanhoFonteGeral;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, tamanho);
    Actualizar();
}

bool frmSGQTarefas3::PodeGravar()
{
    if (Direitos::TemAutorizacao(QStringLiteral("Empresa")))
        return true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kResponsaveisSemDireito), MsgBoxCentrada::Aviso);
    return false;
}

void frmSGQTarefas3::Actualizar()
{
    {
        CargaGrelha carga(*MSFG);
        m_lista.clear();
        try {
            db::Database controlo = BaseControlo::Abre(PastaControlo);
            m_lista = UtilizadoresControlo::Lista(controlo);
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
        EsqueceRealce();
        MSFG->setRows(1 + int(m_lista.size()));
        for (int r = 1; r < MSFG->Rows(); ++r) {
            const auto &p = m_lista[size_t(r - 1)];
            const QString textos[] = {QString::number(p.id), p.computador, p.nome, p.email,
                                      QString::number(p.corR), QString::number(p.corG), QString::number(p.corB)};
            for (int c = 0; c < 7; ++c)
                MSFG->setTextMatrix(r, c, textos[c]);
        }
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    }
    const bool pode = Direitos::TemAutorizacao(QStringLiteral("Empresa"));
    Inserir->setEnabled(pode);
    Eliminar->setEnabled(pode);
    UltimaColunaEditavel = pode ? 6 : 0;
}

bool frmSGQTarefas3::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (linha < 1 || linha > int(m_lista.size()) || coluna < 1 || coluna > 6)
        return false;
    const int actual = MSFG->Row();
    bool gravou = false;
    if (PodeGravar()) {
        // The rows' people as read, taken before anything is written or reloaded.
        std::vector<UtilizadoresControlo::Utilizador> lidos;
        const int ultima = GravaSeleccao() ? LinhaSeleccao : linha;
        const int passo = ultima >= linha ? 1 : -1;
        for (int r = linha;; r += passo) {
            if (r >= 1 && r <= int(m_lista.size()))
                lidos.push_back(m_lista[size_t(r - 1)]);
            if (r == ultima)
                break;
        }
        using C = UtilizadoresControlo::Campo;
        const C campos[] = {C::Computador, C::Nome, C::Email, C::CorR, C::CorG, C::CorB};
        try {
            const UtilizadoresControlo::Resultado r = UtilizadoresControlo::GravaCampoPessoas(PastaControlo, lidos, campos[coluna - 1], texto);
            gravou = r.recusa == UtilizadoresControlo::Recusa::Nenhuma;
            using R = UtilizadoresControlo::Recusa;
            // Another user's change or deletion is told as every editor tells it, the field named
            // by its column's title; the checks of the typed text keep their own messages.
            if (r.recusa == R::Alterado || r.recusa == R::RegistoEmFalta)
                MensagemGravacao::Avisa(r.gravacao, {{r.gravacao.field, MSFG->TextMatrix(0, coluna), {}}});
            else if (!gravou)
                MsgBoxCentrada::MostraMensagem(UtilizadoresControlo::TextoRecusa(r, texto, MSFG->TextMatrix(0, coluna)), MsgBoxCentrada::Aviso);
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
    }
    // Written or refused, the grid shows what is stored. A refusal, told once, ends the commit:
    // the selection's other rows are not written on their own after it.
    Actualizar();
    if (actual < MSFG->Rows())
        MSFG->setRow(actual);
    return gravou;
}

void frmSGQTarefas3::Inserir_Click()
{
    if (!PodeGravar())
        return;
    try {
        db::Database controlo = BaseControlo::Abre(PastaControlo);
        UtilizadoresControlo::Insere(controlo);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    Actualizar();
}

void frmSGQTarefas3::Eliminar_Click()
{
    const int linha = MSFG->Row();
    if (linha < 1 || linha > int(m_lista.size()) || !PodeGravar())
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6330), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        db::Database controlo = BaseControlo::Abre(PastaControlo);
        UtilizadoresControlo::Elimina(controlo, m_lista[size_t(linha - 1)].id);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    Actualizar();
}

void frmSGQTarefas3::Ok_Click()
{
    settings::SaveSetting(responsaveisApp, responsaveisSeccao, QStringLiteral("tarefas3V"), QString::number(tw::height(*this)));
    settings::SaveSetting(responsaveisApp, responsaveisSeccao, QStringLiteral("tarefas3H"), QString::number(tw::width(*this)));
    close();
}

void frmSGQTarefas3::Form_Resize()
{
    const int w = tw::width(*MSFG) - 320;
    for (int c = 0; c < kResponsaveisColunas; ++c)
        MSFG->setColWidth(c, c < 7 ? int(std::lround(responsaveisLarguras[c] * w)) : 0);
    JanelaGrelha::Form_Resize();
}
