// Editing the article's composition: keys, in-place commits, removal, the right-click menu,
// mouse gestures and opening an activity's own composition.

#include "budget/composition/frmArtgActvRec.h"

#include "budget/pricedb/CopiaParaBaseDados.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QDebug>
#include <QLineEdit>



bool frmArtgActvRec::PodeEscrever()
{
    if (DeMapaComparativo)
        return false;
    if (OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return false;
    }
    return true;
}

void frmArtgActvRec::MostraFalhaEscrita(const std::exception &erro)
{
    ComposicaoGrelha::MostraFalhaEscrita("frmArtgActvRec", erro);
}

bool frmArtgActvRec::GravaCelula(int r, int coluna, const QString &texto)
{
    if (DeMapaComparativo)
        return false;
    const MotorPrecos::LinhaActividade *actual = linha(r);
    if (!actual)
        return false;
    MotorPrecos::LinhaActividade l = *actual;
    // An activity's price is the sum of its composition; text left as it was writes nothing.
    if ((coluna == ColPreco && l.actividade) || texto == MSFG->TextMatrix(r, coluna))
        return true;
    if (!PodeEscrever()) {
        CarregaFlexGrid();
        return false;
    }
    // Only the edited field is written: the quantity to the article's link, the rest to the
    // activity or resource, which every composition using it shares.
    QString tabela;
    qint64 id = 0;
    QString campo;
    db::Value valor;
    QString mostrado = texto;
    bool comData = false;
    if (coluna == ColNome || coluna == ColUnidade) {
        tabela = QLatin1String(l.actividade ? "Actividades" : "Recursos");
        id = l.componente;
        campo = QLatin1String(coluna == ColNome ? "Nome" : "Unidade");
        const std::optional<QString> nome = FuncoesPublicas::NomeEscrito(texto, coluna == ColUnidade);
        if (!nome)
            return false; // told; the cell keeps what is stored
        mostrado = *nome;
        const int tamanho = ComposicaoGrelha::TamanhoCampo(DbOrcamento, TabelasOrcamento::Nome(tabela, ConjuntoTabelas()), campo);
        if (tamanho > 0)
            mostrado = mostrado.left(tamanho).trimmed();
        valor = mostrado;
    } else if (coluna == ColQuantidade || coluna == ColPreco) {
        bool expressao = false;
        const std::optional<double> v = FuncoesPublicas::AvaliaNumeroEscrito(texto, &expressao);
        if (!v)
            return false; // told; the cell keeps what is stored
        if (expressao)
            mostrado = FuncoesPublicas::FormataNumero(*v, 3);
        // Each number may be fine alone and still make a line amount no total can add exactly.
        if (!ComposicaoGrelha::MontantesAceites(m_linhas, l, coluna == ColQuantidade,
                                                coluna == ColPreco ? *v * DivisorMoeda : *v)) {
            FuncoesPublicas::AvisaNumeroGrande(texto);
            return false;
        }
        if (coluna == ColQuantidade) {
            tabela = QLatin1String(l.actividade ? "ArtgActividades" : "ArtgRecursos");
            id = l.ligacao;
            campo = QLatin1String(l.actividade ? "QuantidadeActividade" : "QuantidadeRecurso");
            valor = *v;
            l.quantidade = *v;
        } else {
            // Typed in the display currency; the stored price changes only when its value does.
            const double escudos = *v * DivisorMoeda;
            if (escudos == l.preco) {
                MostraPrecoLinha(r, l);
                return true;
            }
            tabela = QStringLiteral("Recursos");
            id = l.componente;
            campo = QStringLiteral("PrecoUnitario");
            valor = escudos;
            l.preco = escudos;
            comData = true;
        }
    } else {
        return false;
    }
    // The component may be used by other articles too, directly or through activities.
    if ((coluna == ColQuantidade || coluna == ColPreco)
        && !ComposicaoGrelha::ArtigosAceitam(DbOrcamento, ConjuntoTabelas(), tabela, id, campo, valor, texto))
        return false;
    // What the line showed of that field when it was read.
    const db::Value lido = coluna == ColNome       ? db::Value(actual->nome)
                           : coluna == ColUnidade  ? db::Value(actual->unidade)
                           : coluna == ColQuantidade ? db::Value(actual->quantidade)
                                                     : db::Value(actual->preco);
    try {
        if (!ComposicaoGrelha::GravaCampo(DbOrcamento, TabelasOrcamento::Nome(tabela, ConjuntoTabelas()), id, campo, lido, valor,
                                          comData, objectName(), *MSFG, r, coluna, texto)) {
            CarregaFlexGrid();
            return false;
        }
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        CarregaFlexGrid();
        return false;
    }

    if (coluna == ColQuantidade) {
        m_linhas[std::size_t(r - 1)] = l;
        MSFG->setTextMatrix(r, coluna, mostrado);
    } else {
        // The component may stand on several lines (one resource linked twice): all follow.
        for (std::size_t i = 0; i < m_linhas.size(); ++i) {
            MotorPrecos::LinhaActividade &outra = m_linhas[i];
            if (outra.actividade != l.actividade || outra.componente != l.componente)
                continue;
            const int k = int(i) + 1;
            if (coluna == ColNome) {
                outra.nome = mostrado;
                AjustaAlturaLinha(k, mostrado);
            } else if (coluna == ColUnidade) {
                outra.unidade = mostrado;
            } else {
                outra.preco = l.preco;
            }
            MSFG->setTextMatrix(k, coluna, mostrado);
        }
    }
    if (coluna == ColQuantidade || coluna == ColPreco)
        RecalculaPrecos();
    if (coluna == ColPreco)
        MSFG->setTextMatrix(r, coluna, mostrado);
    return true;
}

void frmArtgActvRec::Remover_Click()
{
    if (DeMapaComparativo || MSFG->Rows() <= 1)
        return;
    const int r = MSFG->Row();
    const MotorPrecos::LinhaActividade *l = linha(r);
    if (!l || !PodeEscrever())
        return;
    // Only the article's link goes: the activity or resource stays for whatever else uses it.
    try {
        DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(Tabela(l->actividade ? "ArtgActividades" : "ArtgRecursos")),
                            {l->ligacao});
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
    }
    CarregaFlexGrid();
    if (MSFG->Rows() > 1) {
        const int novo = std::min(r, MSFG->Rows() - 1);
        MSFG->select(novo, ColQuantidade, novo, ColQuantidade);
    }
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmArtgActvRec::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (DeMapaComparativo)
        return;
    // Ctrl+Q and W insert activities, Ctrl+A and S resources (the second of each from the price
    // database), also into an empty composition.
    if (Shift == ui::vbCtrlMask && (KeyCode == ui::vbKeyQ || KeyCode == ui::vbKeyW || KeyCode == ui::vbKeyA || KeyCode == ui::vbKeyS)) {
        instrucao = KeyCode == ui::vbKeyQ ? 1 : KeyCode == ui::vbKeyW ? 2 : KeyCode == ui::vbKeyA ? 3 : 4;
        KeyCode = 0;
        if (instrucao <= 2)
            InserirActv_Click();
        else
            InserirRec_Click();
        return;
    }
    // Ctrl+D and E create a subcontract or a material from the article's text, on an empty
    // composition only; on another they only note the request.
    if (Shift == ui::vbCtrlMask && (KeyCode == ui::vbKeyD || KeyCode == ui::vbKeyE)) {
        instrucao = KeyCode == ui::vbKeyD ? 5 : 6;
        KeyCode = 0;
        if (MSFG->Rows() <= 1) {
            if (instrucao == 5)
                CriarSub_Click();
            else
                criarMat_Click();
        }
        return;
    }
    if (MSFG->Rows() <= 1 && KeyCode != ui::vbKeyEscape)
        return;
    LinhaEdicao = MSFG->Row();
    LinhaSeleccao = MSFG->RowSel();
    ColunaEdicao = MSFG->Col();
    AbrirArtigoSeguinte = false;
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    if (KeyCode == ui::vbKey1 && Shift == ui::vbCtrlMask) {
        KeyCode = 0;
        // The list opens the next article only when this one really closed.
        AbrirArtigoSeguinte = true;
        if (!Ok_Click())
            AbrirArtigoSeguinte = false;
        return;
    }
    // An activity's price is never typed: any key on it opens the activity's composition.
    const MotorPrecos::LinhaActividade *l = linha(LinhaEdicao);
    if (l && l->actividade && ColunaEdicao == ColPreco) {
        MSFG_DblClick();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmArtgActvRec::MSFG_KeyPress(int &KeyAscii)
{
    if (DeMapaComparativo || MSFG->Rows() <= 1) {
        KeyAscii = 0;
        return;
    }
    const MotorPrecos::LinhaActividade *l = linha(MSFG->Row());
    if (l && l->actividade && MSFG->Col() == ColPreco) {
        KeyAscii = 0;
        return;
    }
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

void frmArtgActvRec::TXT_KeyDown(int &KeyCode, int Shift)
{
    if (DeMapaComparativo || MSFG->Rows() <= 1)
        return;
    JanelaGrelha::TXT_KeyDown(KeyCode, Shift);
}

void frmArtgActvRec::TXT_LostFocus()
{
    if (DeMapaComparativo || MSFG->Rows() <= 1) {
        TXT->hide();
        return;
    }
    JanelaGrelha::TXT_LostFocus();
}

void frmArtgActvRec::MSFG_DblClick()
{
    const MotorPrecos::LinhaActividade *l = linha(MSFG->Row());
    if (!l || !l->actividade)
        return;
    try {
        const QVariantMap membros{{QStringLiteral("grupoi"), grupoi},
                                  {QStringLiteral("NomeBase"), CaminhoOrcamento},
                                  {QStringLiteral("ActividadeDeOrcamento"), true},
                                  {QStringLiteral("TMais"), TMais},
                                  {QStringLiteral("DeMapaComparativo"), DeMapaComparativo},
                                  {QStringLiteral("ACarregar"), true}};
        if (!ComposicaoGrelha::AbreEditorActividade(*this, *l, membros))
            return;
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        CarregaFlexGrid();
        return;
    }
    // What changed inside the activity reaches the article as the engine prices it now.
    RecalculaPrecos();
}

void frmArtgActvRec::MSFG_MouseUp(int Button, int, double x, double y)
{
    if (DeMapaComparativo)
        return;
    const double X0 = XPressao, Y0 = YPressao;
    if (X0 != 0 && x > X0 + 250 && MSFG->RowSel() == MSFG->Row())
        MSFG_DblClick();
    if (x < X0 - 250 && Y0 - 150 < y && y < Y0 + 150) {
        Ok_Click();
        return;
    }
    // A vertical drag in the empty area under the rows opens a picker: downwards the resources,
    // upwards the activities; to the right as well, on the price database's tab.
    const int ultima = MSFG->Rows() - 1;
    const int fundo = MSFG->RowPos(ultima) + MSFG->RowHeight(ultima);
    // Straight down on an empty grid creates a subcontract, straight up a material with labour.
    const bool vazia = MSFG->Rows() <= 1;
    if (y > Y0 + 150 && fundo < Y0) {
        instrucao = x < X0 - 150 ? 3 : x > X0 + 150 ? 4 : 5;
        if (vazia && instrucao == 5)
            CriarSub_Click();
        else
            InserirRec_Click();
        return;
    }
    if (y < Y0 - 150 && y > fundo) {
        instrucao = x < X0 - 150 ? 1 : x > X0 + 150 ? 2 : 6;
        if (vazia && instrucao == 6)
            criarMat_Click();
        else
            InserirActv_Click();
        return;
    }
    JanelaGrelha::MSFG_MouseUp(Button, 0, x, y);
}

QString frmArtgActvRec::ContextoMenu() const
{
    const MotorPrecos::LinhaActividade *l = linha(MSFG->Row());
    return QLatin1String(l && l->actividade ? "ActvRec_Ac" : "ActvRec_Rec");
}

bool frmArtgActvRec::MenuDisponivel(const QString &palavra) const
{
    if (palavra == QLatin1String("inseriratividade"))
        return InserirActv->isEnabled();
    if (palavra == QLatin1String("inserirrecurso"))
        return InserirRec->isEnabled();
    // Copying a component to the price database needs one open.
    if (palavra == QLatin1String("copiarparabasededados"))
        return DbBaseDados.isOpen() && linha(MSFG->Row());
    return true;
}

void frmArtgActvRec::copiarparabasededados()
{
    if (const MotorPrecos::LinhaActividade *l = linha(MSFG->Row()))
        CopiaParaBaseDados::Copia({l->componente, l->actividade, ConjuntoTabelas()});
}

void frmArtgActvRec::ExecutaMenu(const QString &palavra)
{
    using Comando = void (frmArtgActvRec::*)();
    static const std::pair<const char *, Comando> comandos[] = {
        {"editar", &frmArtgActvRec::MSFG_DblClick},
        {"eliminar", &frmArtgActvRec::Remover_Click},
        {"inseriratividade", &frmArtgActvRec::InserirActv_Click},
        {"inserirrecurso", &frmArtgActvRec::InserirRec_Click},
        {"inserirmatmo", &frmArtgActvRec::criarMat_Click},
        {"inserirsub", &frmArtgActvRec::CriarSub_Click},
        {"utilizacaoatividade", &frmArtgActvRec::utilizacaoactv_click},
        {"utilizacaorecurso", &frmArtgActvRec::utilizacaorec_click},
        {"explodir", &frmArtgActvRec::ExplodeActividade},
        {"transformarematividade", &frmArtgActvRec::transformarACTV_click},
        {"duplicaratividade", &frmArtgActvRec::duplicarACTV_click},
        {"duplicarrecurso", &frmArtgActvRec::duplicar_click},
        {"copiarparabasededados", &frmArtgActvRec::copiarparabasededados},
    };
    for (const auto &[nome, comando] : comandos)
        if (palavra == QLatin1String(nome)) {
            (this->*comando)();
            return;
        }
}
