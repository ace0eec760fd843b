// The grid commands both measurement-report editors share: keys and the entry over several rows,
// the note of a line, the right-click menu, one-cell copy and paste, chapter levels, the filter's
// way back to the line, the search and the export of the report shown to a workbook.
#include "reports/JanelaAutos.h"

#include "common/gravacao/FalhaLivro.h"
#include "common/ChildWindow.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/office/Workbook.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "reports/JanelaMostrarAutos.h"
#include "reports/TabelaAutos.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <cmath>

namespace {

// What the right-click menu offers that these editors have no action for.
const QStringList &janelaAutosMenuOcultas()
{
    static const QStringList ocultas = {QStringLiteral("medicoes"), QStringLiteral("mnuia"), QStringLiteral("mnuir"),
                                        QStringLiteral("mnuatmo"), QStringLiteral("mnusub")};
    return ocultas;
}

} // namespace

void JanelaAutos::FalhaGravacao(int linhaGrelha)
{
    MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    MostraLinhaGuardada(linhaGrelha);
}

bool JanelaAutos::AvisaGravacao(const db::SaveResult &resultado, int linhaGrelha)
{
    if (MensagemGravacao::Avisa(resultado, CamposGravados()))
        return true;
    MostraLinhaGuardada(linhaGrelha);
    return false;
}

std::vector<MensagemGravacao::Campo> JanelaAutos::CamposGravados() const
{
    const auto quantidade = [](const db::Value &v) { return LinhasAutos::QuantidadeMostrada(v.toDouble()); };
    std::vector<MensagemGravacao::Campo> campos = {
        {QStringLiteral("Art"), Linguagens2::Traduz(3029), {}},
        {QStringLiteral("Descricao"), Linguagens2::Traduz(3021), {}},
        {QStringLiteral("Unidade"), Linguagens2::Traduz(3009), {}},
        {QStringLiteral("Obs"), Linguagens2::Traduz(439), {}},
        {QStringLiteral("Quantidade"), Linguagens2::Traduz(3041), quantidade},
        {QStringLiteral("PrecoUnitario"), Linguagens2::Traduz(3011),
         [](const db::Value &v) { return FuncoesPublicas::FormataNumero(v.toDouble() / DivisorMoeda, DecimaisMoeda); }}};
    for (int n = 1; n <= TabelaAutos::MaximoAutos; ++n)
        campos.push_back({TabelaAutos::CampoAuto(n), Linguagens2::Traduz(4115) + QString::number(n), quantidade});
    return campos;
}

void JanelaAutos::DepoisDeGravar(bool mudadoPorOutro)
{
    if (mudadoPorOutro)
        Actualizar();
    else
        m_marcaLida = BaseLinhas().changeMark();
}

void JanelaAutos::MostraLinhaGuardada(int linhaGrelha)
{
    const int i = linhaIndice(linhaGrelha);
    if (i >= 0) {
        LinhaAuto &l = m_linhas[std::size_t(i)];
        try {
            if (LeLinhaGuardada(l)) {
                PreencheLinha(linhaGrelha);
                CalculaTotais();
                return;
            }
        } catch (const std::exception &e) {
            qWarning() << objectName() << ": the line could not be read again:" << e.what();
        }
    }
    Actualizar();
}

void JanelaAutos::msfg_keydown(int KeyCode, int Shift)
{
    MSFG_KeyDown(KeyCode, Shift);
}

void JanelaAutos::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // The article code is edited bare: its level marks come back when it is shown again.
    const bool tecla = KeyCode == ui::vbKeyF2 || KeyCode == ui::vbKeySpace || (KeyCode >= 48 && KeyCode <= 111);
    if (MSFG->Col() == ColArt && tecla && !(Shift & (ui::vbCtrlMask | ui::vbAltMask))) {
        if (const LinhaAuto *l = linha(MSFG->Row()))
            MSFG->setTextMatrix(MSFG->Row(), ColArt, l->art);
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
    // A value typed over a long selection goes into the current line alone.
    if (std::abs(LinhaSeleccao - LinhaEdicao) >= 5)
        LinhaSeleccao = LinhaEdicao;
    if (!TXT->isVisible() && MSFG->Col() == ColArt)
        PreencheLinha(MSFG->Row());
}

void JanelaAutos::MSFG_SelChange()
{
    MostraSomaSeleccao();
    if (MSFG->Row() == LinhaAnterior + 1 && MSFG->Col() == ColAuto && !ACarregarGrelha) {
        LinhaAnterior = MSFG->Row();
        ACarregarGrelha = true;
        GrelhaAutos::SaltaLinhasSemValor(*MSFG);
        ACarregarGrelha = false;
    }
    LinhaAnterior = MSFG->Row();
    JanelaGrelha::MSFG_SelChange();
}

std::optional<double> JanelaAutos::SomaSeleccaoColuna() const
{
    // Several rows of one figure column, as shown.
    const int coluna = MSFG->Col();
    const int primeira = std::min(MSFG->Row(), MSFG->RowSel());
    const int ultima = std::max(MSFG->Row(), MSFG->RowSel());
    if (MSFG->ColSel() != coluna || coluna <= 4 || primeira == ultima)
        return std::nullopt;
    double soma = 0;
    for (int r = std::max(primeira, MSFG->FixedRows()); r <= ultima && r < MSFG->Rows(); ++r)
        soma += FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, coluna)).value_or(0);
    return soma;
}

void JanelaAutos::MostraSomaSeleccao()
{
    const std::optional<double> soma = SomaSeleccaoColuna();
    if (!soma) {
        JanelaPrincipal::MostraSoma(QString(), false);
        return;
    }
    JanelaPrincipal::MostraSoma(Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(*soma, 2), true);
}

void JanelaAutos::MSFG_DblClick()
{
    const int r = MSFG->Row();
    const int i = linhaIndice(r);
    if (i < 0)
        return;
    ChildWindow *janela = WindowRegistry::create(JanelaArtigo());
    auto *mostrar = qobject_cast<JanelaMostrarAutos *>(janela);
    if (!mostrar) {
        delete janela;
        return;
    }
    const qint64 id = m_linhas[std::size_t(i)].id;
    const QString antes = m_linhas[std::size_t(i)].obs;
    ObservacaoAuto = antes;
    UltimoAuto = ultimoAutoPreenchido();
    mostrar->editor = this;
    mostrar->IdLinha = id;
    mostrar->setWindowTitle(m_linhas[std::size_t(i)].descricao.left(80));
    ui::dialogHost().runModal(*mostrar);
    mostrar->close();
    // Only a note handed back changed is written: looking writes nothing.
    if (ObservacaoAuto == antes || RecusaEscrita())
        return;
    const int depois = linhaIndice(r);
    if (depois < 0 || m_linhas[std::size_t(depois)].id != id)
        return;
    LinhaAuto &l = m_linhas[std::size_t(depois)];
    try {
        if (!AvisaGravacao(LinhasAutos::GravaLida(BaseLinhas(), TabelaLinhas(), l, QStringLiteral("Obs"), ObservacaoAuto), r))
            return;
        l.obs = ObservacaoAuto;
        PreencheLinha(r);
    } catch (const std::exception &erro) {
        qWarning() << objectName() << ": the note could not be stored:" << erro.what();
        FalhaGravacao(r);
    }
}

void JanelaAutos::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
    const LinhaAuto *l = linha(MSFG->MouseRow());
    MSFG->setToolTip(l && MSFG->TextMatrix(MSFG->MouseRow(), ColObs) == QLatin1String("sim") ? l->obs : QString());
}

void JanelaAutos::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    if (MSFG->Rows() <= PrimeiraLinha)
        return;
    if (Button == 2 && MSFG->MouseRow() >= PrimeiraLinha && MSFG->MouseCol() >= 0) {
        MSFG->select(MSFG->MouseRow(), MSFG->MouseCol(), MSFG->MouseRow(), MSFG->MouseCol());
        const bool editar = EditarNoMenu();
        const QString palavra = PopUp::MostraPoPup(
            QStringLiteral("Artigos_Autos"), [editar](const QString &p) { return editar || p != QLatin1String("editar"); },
            janelaAutosMenuOcultas());
        ExecutaComandoMenu(palavra);
    }
    JanelaGrelha::MSFG_MouseUp(Button, Shift, x, y);
}

void JanelaAutos::ExecutaComandoMenu(const QString &palavra)
{
    if (palavra == QLatin1String("editar"))
        MSFG_DblClick();
    else if (palavra == QLatin1String("editartexto"))
        msfg_keydown(ui::vbKeyF2, 0);
    else if (palavra == QLatin1String("inserir"))
        QMetaObject::invokeMethod(this, "InserirArtigo_Click");
    else if (palavra == QLatin1String("remover"))
        QMetaObject::invokeMethod(this, "Remover_Click");
    else if (palavra == QLatin1String("aumentanivel"))
        AumentaNivel();
    else if (palavra == QLatin1String("diminuinivel"))
        DiminuiNivel();
    else if (palavra == QLatin1String("copiar"))
        Copiar();
    else if (palavra == QLatin1String("colar"))
        colar();
}

void JanelaAutos::Copiar()
{
    TextoCopiado = MSFG->Text();
    LinhaCopiada = MSFG->Row();
    ColunaCopiada = MSFG->Col();
}

void JanelaAutos::colar()
{
    const int r = MSFG->Row(), c = MSFG->Col();
    // One cell's value goes to another line, same column, and only into an editable column on show.
    const bool editavel = c >= ColDescricao && c <= ColPrecoUnitario && MSFG->ColWidth(c) > 0;
    if (ColunaCopiada == ColArt || r == LinhaCopiada || c != ColunaCopiada || !editavel || !linha(r))
        return;
    TXT->setText(TextoCopiado);
    LinhaEdicao = r;
    ColunaEdicao = c;
    TXT->hide();
    GravaCelula(r, c, TextoCopiado);
}

void JanelaAutos::AumentaNivel()
{
    MudaNivel(1);
}

void JanelaAutos::DiminuiNivel()
{
    MudaNivel(-1);
}

void JanelaAutos::MudaNivel(int passo)
{
    const int primeira = MSFG->Row(), ultima = MSFG->RowSel();
    if (!m_carregada || primeira < PrimeiraLinha || ultima < PrimeiraLinha || linhaIndice(primeira) < 0)
        return;
    if (RecusaEscrita())
        return;
    const int sentido = ultima >= primeira ? 1 : -1;
    std::vector<int> mudadas;
    // The whole selection in one transaction: the levels and the chapter marks they move.
    std::vector<LinhaAuto> antes = m_linhas;
    db::Database &base = BaseLinhas();
    try {
        db::Transaction t(base);
        const QString tabela = base.quotedTable(TabelaLinhas());
        for (int r = primeira;; r += sentido) {
            LinhaAuto &l = m_linhas[std::size_t(linhaIndice(r))];
            const int nivel = l.capitulo + passo;
            // The first line already at the top or bottom level ends the command.
            if (nivel < 0 || nivel > 8)
                break;
            base.execute(db::Replacement::batch("levels of the selected lines"), QStringLiteral("UPDATE %1 SET Capitulo = ? WHERE ID = ?").arg(tabela), {nivel, l.id});
            l.capitulo = nivel;
            mudadas.push_back(r);
            AtualizaCapitulo(r);
            if (r == ultima)
                break;
        }
        t.commit();
    } catch (const std::exception &e) {
        qWarning() << objectName() << ": the chapter levels could not be changed:" << e.what();
        m_linhas = std::move(antes);
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        Actualizar();
        return;
    }
    for (int r : mudadas) {
        for (int v = std::max(PrimeiraLinha, r - 1); v <= std::min(MSFG->Rows() - 1, r + 1); ++v) {
            PreencheLinha(v);
            PintaCapitulo(v);
        }
    }
    ActualizarIconesResumo = true;
    MSFG->select(primeira, ColArt, ultima, ColArt);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void JanelaAutos::AtualizaCapitulo(int r)
{
    // A line heads a chapter when the line after it sits deeper: the previous line's mark and
    // this line's follow its new level. Runs inside the caller's transaction.
    db::Database &base = BaseLinhas();
    const QString tabela = base.quotedTable(TabelaLinhas());
    auto marca = [&](int linhaGrelha, bool bold) {
        LinhaAuto &l = m_linhas[std::size_t(linhaIndice(linhaGrelha))];
        if (l.bold == bold)
            return;
        base.execute(db::Replacement::batch("bold of the selected line"), QStringLiteral("UPDATE %1 SET Bold = ? WHERE ID = ?").arg(tabela), {bold, l.id});
        l.bold = bold;
    };
    const int nivel = linha(r)->capitulo;
    if (r > PrimeiraLinha)
        marca(r - 1, linha(r - 1)->capitulo < nivel);
    if (r < MSFG->Rows() - 1)
        marca(r, linha(r + 1)->capitulo > nivel);
}

void JanelaAutos::PintaCapitulo(int r)
{
    const LinhaAuto *l = linha(r);
    if (!l || !l->bold)
        return;
    // Chapter headings take the colour of their level; the deeper levels keep theirs.
    static const int cores[] = {RGB(0, 0, 0), RGB(128, 0, 0), RGB(128, 128, 0), RGB(0, 128, 0), RGB(0, 128, 128),
                                RGB(128, 0, 128)};
    if (l->capitulo < int(std::size(cores)) && LinhasAutos::ArredondaPar(l->saldo(), 7) >= 0)
        MSFG->model().changeStyles(r, ColArt, r, ColTotal, [&](ui::FlexCellStyle &s) { s.foreColor = cores[l->capitulo]; });
}

void JanelaAutos::Check1_Click()
{
    if (Check1->isChecked())
        FiltroLigado = true;
    const LinhaAuto *l = linha(MSFG->Row());
    const qint64 id = l ? l->id : 0;
    Actualizar();
    if (!Check1->isChecked() && FiltroLigado) {
        for (int r = PrimeiraLinha; r < MSFG->Rows(); ++r) {
            const LinhaAuto *esta = linha(r);
            if (!esta || esta->id != id)
                continue;
            MSFG->select(r, MSFG->Col(), r, MSFG->Col());
            if (r >= 3)
                MSFG->setTopRow(r - 1);
            break;
        }
        FiltroLigado = false;
    }
    DesenhaMoldura();
}

void JanelaAutos::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColDescricao, 0);
}

void JanelaAutos::ExportaExcel()
{
    const int n = autoMostrado();
    const QString numero = QString::number(n);
    using Formato = office::CellFormat;
    office::WorkbookWriter livro;
    // Every line of the grid, from the model's numbers, on every other sheet row from row 2.
    int folha = 2;
    for (int r = PrimeiraLinha; r < MSFG->Rows(); ++r, folha += 2) {
        livro.setText(folha, 1, MSFG->TextMatrix(r, ColArt));
        livro.setText(folha, 2, MSFG->TextMatrix(r, ColDescricao));
        livro.setText(folha, 3, MSFG->TextMatrix(r, ColUnidade));
        const LinhaAuto *l = linha(r);
        if (!l)
            continue;
        const double p = l->precoMostrado();
        const double q = l->quantidadeValor();
        const double a = l->autoValor(n);
        auto numeroSe = [&livro, folha](int coluna, bool escreve, double valor) {
            if (escreve)
                livro.setNumber(folha, coluna, valor);
        };
        numeroSe(4, q != 0, q);
        numeroSe(5, p != 0, p);
        numeroSe(6, p != 0 && q != 0, FuncoesPublicas::ArredondaMontante(p * q, DecimaisMoeda));
        numeroSe(7, a != 0, a);
        numeroSe(8, p != 0 && a != 0, FuncoesPublicas::DeUnidades(l->unidadesAuto(n), DecimaisMoeda));
        numeroSe(9, q != 0 || l->saldo() != 0, FuncoesPublicas::ArredondaMontante(l->saldoAte(n), 5));
    }
    livro.hideGridlines();
    const QString moeda = QStringLiteral("#,##0.00 \"%1\"").arg(SimboloMoeda.trimmed());
    const double larguras[] = {-1, 30, 6, 10, 10, 10, 10, 10, 10};
    for (int c = 1; c <= 9; ++c) {
        Formato f;
        f.fontSize = 9;
        f.borderRight = true;
        f.borderLeft = c == 1;
        if (c == 1)
            f.vertical = Formato::Vertical::Top;
        if (c == 2)
            f.wrap = true;
        if (c == 4 || c == 7 || c == 9)
            f.horizontal = Formato::Horizontal::Right;
        if (c == 5 || c == 6 || c == 8)
            f.numberFormat = moeda;
        livro.setColumn(c, larguras[c - 1], f);
    }
    Formato cabecalho;
    cabecalho.horizontal = Formato::Horizontal::Centre;
    cabecalho.wrap = true;
    cabecalho.bold = true;
    cabecalho.borderTop = true;
    cabecalho.borderBottom = true;
    livro.setRowFormat(1, 1, 9, cabecalho);
    const QString titulos[] = {QStringLiteral("Artº"),
                               QStringLiteral("Descrição"),
                               QStringLiteral("Un"),
                               QStringLiteral("Quantidade Total"),
                               QStringLiteral("P. Unitário"),
                               QStringLiteral("P. Artigo"),
                               QStringLiteral("Quant. Auto ") + numero,
                               QStringLiteral("P. Art. Auto ") + numero,
                               QStringLiteral("Saldo ") + numero};
    for (int c = 1; c <= 9; ++c)
        livro.setText(1, c, titulos[c - 1]);

    const QString proposto = QFileInfo(CaminhoOrcamento).absoluteDir().filePath(QStringLiteral("Auto de Medição nº ") + numero);
    std::optional<QString> caminho =
        ui::dialogHost().saveFile(QStringLiteral("Gravar Ficheiro Excel"), proposto, QStringLiteral(" (*.xlsx)|*.xlsx"));
    if (!caminho || caminho->isEmpty())
        return;
    if (!caminho->endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        *caminho += QStringLiteral(".xlsx");
    try {
        livro.save(*caminho);
    } catch (const office::WorkbookError &e) {
        MsgBoxCentrada::MostraMensagem(FalhaLivro::TextoGravacao(5359, *caminho, e), MsgBoxCentrada::Aviso);
    }
}

ChildWindow *JanelaAutos::DialogoImpressao()
{
    const QString nome = QStringLiteral("frmImprimir");
    ChildWindow *dialogo = m_carregada && WindowRegistry::isRegistered(nome) ? WindowRegistry::create(nome) : nullptr;
    if (!dialogo)
        return nullptr;
    // The print dialog prints this window's report shown.
    AutoActual = autoMostrado();
    dialogo->setProperty("numeroauto", autoMostrado());
    dialogo->setProperty("frm", QVariant::fromValue<QObject *>(this));
    return dialogo;
}
