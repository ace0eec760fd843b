// Opening what a cell of the unit-price list stands for: the plan's task list for the planning
// column, the measurement sheet for the observation column, and the article's composition
// editor for the others. The editor belongs to another part of the program: it is reached by
// its form name and its members by name, and nothing opens while it is not part of the program.

#include "budget/list/frmArtigos.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasClassifica.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>

#include <memory>

namespace {

const QString &composicaoEditor()
{
    static const QString nome = QStringLiteral("frmArtgActvRec");
    return nome;
}

// A text field as the editors take it: a single blank for an empty one.
QString composicaoTexto(const db::Value &v)
{
    return v.isNull() ? QStringLiteral(" ") : v.toText();
}

} // namespace

void frmArtigos::AvisaNaoDisponivel()
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
}

void frmArtigos::MSFG_DblClick()
{
    if (MSFG->Rows() <= 1)
        return;
    const int coluna = MSFG->Col();
    const int linha = MSFG->Row();
    try {
        if (coluna == ColPlanoNome)
            MostraListaTarefas(linha);
        else if (coluna == ColObservacoes && !m_tracos.proposta) {
            if (!ChamaOperacao(this, "AbreMedicoes"))
                AvisaNaoDisponivel();
        } else
            AbreEditorComposicao(linha);
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return;
    }
    if (isVisible() && !List1->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

// The plan's tasks beside the planning cell, on the article's task or the one chosen last.
void frmArtigos::MostraListaTarefas(int linha)
{
    namespace tw = ui::twips;
    const int largura = List1->ColWidth(0) + List1->ColWidth(1) + 200;
    const int esquerda = tw::left(*MSFG) + MSFG->ColPos(ColPlanoNome) + MSFG->ColWidth(ColPlanoNome) - largura;
    tw::move(*List1, esquerda, tw::top(*MSFG) + MSFG->RowPos(linha), largura, std::max(1500, tw::height(*MSFG) / 2));
    TabStrip1->setTabText(0, Linguagens2::Traduz(17764).arg(NumeroFases));
    tw::move(*TabStrip1, esquerda, tw::top(*List1) - tw::height(*TabStrip1), largura, tw::height(*TabStrip1));
    List1->setBackColor(RGB(255, 255, 250));
    MSFG->setBackColorSel(RGB(128, 128, 0));
    MSFG->select(linha, ColOrdem, linha, ColPlanoNome);
    List1->show();
    TabStrip1->show();
    List1->raise();
    TabStrip1->raise();
    List1->setFocus(Qt::OtherFocusReason);

    auto escolhe = [this](int r) {
        List1->select(r, 0, r, 1);
        List1->setTopRow(r >= 18 ? r - 15 : 0);
    };
    if (LinhaListaTarefas != 0 && LinhaListaTarefas < List1->Rows())
        escolhe(LinhaListaTarefas);
    const QString tarefa = MSFG->TextMatrix(linha, ColPlanoNome);
    if (!tarefa.trimmed().isEmpty()) {
        // A number that names no task of the list leaves the selection as it was.
        bool ok = false;
        const int numero = tarefa.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&ok);
        for (int r = 0; ok && r < List1->Rows(); ++r) {
            if (List1->TextMatrix(r, 0).trimmed().toInt() == numero) {
                escolhe(r);
                break;
            }
        }
    }
    LinhaPlaneamento = linha;
}

void frmArtigos::EscreveComposicao(ChildWindow &resumo, int linha)
{
    const LinhaArtigo *a = linhaArtigo(linha);
    if (!a)
        return;
    resumo.setProperty("numerolinhaA", linha);
    resumo.setProperty("estenumeroartigo", a->id);
    resumo.setProperty("TMais", m_tracos.proposta);
    const bool semDirecto = a->precoDirecto.isNull();
    resumo.setProperty("PrecoDirecto", semDirecto ? 0.0 : a->precoDirectoValor() / DivisorMoeda);
    resumo.setProperty("tipoprecodirecto", semDirecto ? QString() : MSFG->TextMatrix(linha, ColNomeTipoPrecoDirecto));
    ChamaOperacao(&resumo, "CarregaFlexGrid");
    MSFG->model().setText(linha, ColComposicao, resumo.property("StringArtigo").toString());
    AjustaAlturaComposicao(linha);
}

void frmArtigos::AjustaAlturaComposicao(int linha)
{
    if (MSFG->textAt(linha, ColComposicao).isEmpty())
        return;
    // The row grows to show the text, never shrinks.
    TextAlturaLinha2->setFont(MSFG->font());
    TextAlturaLinha2->setText(MSFG->TextMatrix(linha, ColComposicao));
    const int largura = std::max(1, ui::twips::toPixelsX(MSFG->ColWidth(ColComposicao)));
    const int altura = ui::twips::fromPixelsY(std::max(TextAlturaLinha2->heightForWidth(largura), 0)) + 20;
    if (MSFG->RowHeight(linha) < altura)
        MSFG->setRowHeight(linha, altura);
}

void frmArtigos::EscreveComposicoes()
{
    if (!MostrarComposicao || !WindowRegistry::isRegistered(QStringLiteral("frmArtgActvRec3")))
        return;
    // One hidden summary panel writes every row's text.
    std::unique_ptr<ChildWindow> resumo(WindowRegistry::create(QStringLiteral("frmArtgActvRec3")));
    if (!resumo)
        return;
    for (int r = 1; r < MSFG->Rows(); ++r)
        EscreveComposicao(*resumo, r);
}

void frmArtigos::EscreveComposicaoLinha(int linha)
{
    if (!MostrarComposicao || !WindowRegistry::isRegistered(QStringLiteral("frmArtgActvRec3")))
        return;
    std::unique_ptr<ChildWindow> resumo(WindowRegistry::create(QStringLiteral("frmArtgActvRec3")));
    if (resumo)
        EscreveComposicao(*resumo, linha);
}

void frmArtigos::AbreEditorComposicao(int linha)
{
    if (!WindowRegistry::isRegistered(composicaoEditor())) {
        AvisaNaoDisponivel();
        return;
    }
    const int coluna = MSFG->Col();
    for (;;) {
        const LinhaArtigo *l = linhaArtigo(linha);
        if (!l)
            return;
        std::unique_ptr<ChildWindow> editor(WindowRegistry::create(composicaoEditor()));
        if (!editor)
            return;
        editor->setProperty("numerolinhaA", linha);
        editor->setProperty("estenumeroartigo", l->id);
        editor->setProperty("grupoi", GrupoAnterior);
        CarregaDadosArtgActvRec(editor.get(), linha);
        // The article's marks as stored, for the editor to show and hand back.
        editor->setProperty("estecheck", Revisao);
        editor->setProperty("esteobs", Observacoes);
        editor->setProperty("esteutilizador", ultimoutilizador);
        editor->setProperty("ACarregar", true);
        ChamaOperacao(editor.get(), "CarregaFlexGrid");
        ui::dialogHost().runModal(*editor);

        GrupoAnterior = editor->property("grupoi").toString();
        const double precoTotal = editor->property("PrecoTotal").toDouble();
        // The review mark comes back only when the editor changed it.
        const int estecheck = editor->property("MudouRevisao").toBool() ? editor->property("estecheck").toInt() : Revisao;
        const QString esteobs = editor->property("esteobs").toString();
        const QVariant carimbo = editor->property("esteutilizador");
        if (carimbo.isValid())
            ultimoutilizador = carimbo.toString();
        // The editor may have gone on to other articles: the write-back is for the one it ended on.
        const QVariant fim = editor->property("numerolinhaA");
        if (fim.isValid() && fim.toInt() >= 1 && fim.toInt() < MSFG->Rows())
            linha = fim.toInt();
        editor.reset();

        AtualizaPrecoArtigo(linha, precoTotal, estecheck, esteobs, ultimoutilizador);
        MSFG->setCol(coluna);

        EscreveComposicaoLinha(linha);

        if (!AbrirArtigoSeguinte)
            return;
        AbrirArtigoSeguinte = false;
        // On to the next article with a price, never past the last row.
        int seguinte = MSFG->Row();
        if (seguinte >= MSFG->Rows() - 1)
            return;
        ++seguinte;
        while (MSFG->TextMatrix(seguinte, ColPrecoUnitario).trimmed().isEmpty() && seguinte < MSFG->Rows() - 1)
            ++seguinte;
        MSFG->setTopRow(MSFG->TopRow() + (seguinte - MSFG->Row()));
        MSFG->select(seguinte, ColDescricao, seguinte, ColDescricao);
        linha = seguinte;
    }
}

void frmArtigos::CarregaDadosArtgActvRec(QObject *frm, int numerolinha)
{
    EntregaArtigo(frm, numerolinha, false);
    // The editor's pickers open on the trade the description names, when it names one.
    const QString oficio = frm ? FuncoesPublicas::ClassificaDescricao(frm->property("descricao").toString()) : QString();
    if (frm && !oficio.isEmpty())
        frm->setProperty("grupoi", oficio);
    if (Artgencolhidos)
        MostraDescricaoCompleta(MSFG->Row());
}

// What a composition editor, or the docked panel, is handed of the article of grid row linha;
// the window keeps its observations, user stamp and review mark for the write-back.
void frmArtigos::EntregaArtigo(QObject *frm, int linha, bool painel)
{
    const LinhaArtigo *l = linhaArtigo(linha);
    if (!l || !frm)
        return;
    db::Recordset rs = DbOrcamento.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(m_tabela)), {l->id});
    if (rs.eof())
        throw std::runtime_error("the article is gone");
    auto campo = [&rs](const char *nome) {
        const int i = rs.fieldIndex(QString::fromUtf8(nome));
        return i >= 0 ? rs.value(i) : db::Value();
    };
    Observacoes = composicaoTexto(campo("Observacoes"));
    ultimoutilizador = composicaoTexto(campo("ultimoutilizador"));
    Revisao = int(campo("Revisao").toLong());

    frm->setProperty("Margem", campo("Margem").toDouble());
    const db::Value directo = campo("PrecoDirecto");
    frm->setProperty("PrecoDirecto", directo.isNull() ? 0.0 : directo.toDouble() / DivisorMoeda);
    frm->setProperty("tipoprecodirecto", directo.isNull() ? QString() : MSFG->TextMatrix(linha, ColNomeTipoPrecoDirecto));
    const QString descricao = campo("Descricao").toText();
    // The editor and the panel price and write on the table set of this list: a proposal's line
    // is never confused with the budget article of the same number.
    if (m_tracos.proposta)
        frm->setProperty("TMais", true);
    if (painel) {
        frm->setProperty("Lista", QVariant::fromValue<QObject *>(this));
        frm->setProperty("estenumeroartigo", l->id);
        frm->setProperty("Caption", descricao.left(80));
        if (auto *janela = qobject_cast<QWidget *>(frm))
            janela->setWindowTitle(descricao.left(80));
    } else {
        frm->setProperty("descricao", descricao);
        frm->setProperty("Art", campo("Art").toText());
    }
    if (!campo("Quantidade").isNull())
        frm->setProperty("quantidadeartigo", campo("Quantidade").toDouble());
    frm->setProperty("quantidadeUN", campo("Unidade").toText());
    frm->setProperty("instrucao", InstrucaoComposicao);
    InstrucaoComposicao = 0;
}

// The whole description of a collapsed row, over its description cell.
void frmArtigos::MostraDescricaoCompleta(int linha)
{
    namespace tw = ui::twips;
    if (linha < 1 || linha >= MSFG->Rows())
        return;
    const QString descricao = MSFG->TextMatrix(linha, ColDescricao);
    const int largura = std::max(1, tw::toPixelsX(MSFG->ColWidth(ColDescricao)));
    Label->setFont(MSFG->font());
    Label->setWordWrap(true);
    Label->setText(QStringLiteral("....") + descricao);
    const int altura = tw::fromPixelsY(std::max(Label->heightForWidth(largura), 0));
    Label->setText(QString());
    TXT2->setPlainText(descricao);
    tw::move(*Frame1, tw::left(*MSFG) + MSFG->ColPos(ColDescricao), tw::top(*MSFG) + MSFG->RowPos(linha),
         MSFG->ColWidth(ColDescricao), altura + 100);
    TXT2->setGeometry(0, 0, Frame1->width(), Frame1->height());
    Frame1->show();
    TXT2->show();
    Frame1->raise();
}
