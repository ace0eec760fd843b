// The unit-price list's copy and paste: cells to the clipboard as text, a remembered cell pasted
// as text, as an article's whole composition or as plan data, a price carried to every article
// of the same description, and the two pastes of cells copied from a spreadsheet.

#include "budget/list/frmArtigos.h"

#include "budget/list/ColagemArtigos.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "common/ChildWindow.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QLineEdit>

#include <memory>

namespace {

namespace Texto = ListaArtigosTexto;

// New texts of these commands.
constexpr int colarOutraOrigem = 5190;
constexpr int colarOrigemDesaparecida = 5191;
constexpr int colarPerguntaOcorrencias = 5192;
constexpr int colarLinhasLista = 5193;
constexpr int colarListaFalhou = 5194;
// A price copied in a list of the budget pasted into an extra-works list, or the reverse.
constexpr int colarOutraFamilia = 5936;
// The lines of a copied list the question shows before the count.
constexpr int colarLinhasMostradas = 10;

constexpr int colarCorPergunta = RGB(128, 128, 0);
constexpr int colarCorPrecoDirecto = RGB(240, 240, 100);

bool colarColunaCopiada(int coluna)
{
    switch (coluna) {
    case frmArtigos::ColArt:
    case frmArtigos::ColDescricao:
    case frmArtigos::ColUnidade:
    case frmArtigos::ColQuantidade:
    case frmArtigos::ColPrecoUnitario:
    case frmArtigos::ColTotal:
    case frmArtigos::ColTipoPrecoDirecto:
    case frmArtigos::ColComposicao:
        return true;
    default:
        return false;
    }
}

// A cell as a spreadsheet takes it: line breaks and level marks as blanks, a number in its plain
// form (no grouping).
QString colarTextoCelula(QString texto)
{
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QChar(0x00BB), QLatin1Char(' '));
    if (const auto n = Texto::Numero(texto))
        return Texto::Simples(*n);
    return texto;
}

void colarPintaCelula(ui::FlexGrid &g, int linha, int coluna, int cor)
{
    g.model().changeStyles(linha, coluna, linha, coluna, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
    g.viewport()->update();
}

bool colarListaProposta(const QString &tabela)
{
    return tabela.startsWith(QLatin1String("TM"), Qt::CaseInsensitive);
}

} // namespace

bool frmArtigos::EditandoTexto() const
{
    return !TXT->isHidden();
}

void frmArtigos::Copiar()
{
    if (EditandoTexto() || MSFG->Rows() <= 1)
        return;
    const int r1 = std::min(MSFG->Row(), MSFG->RowSel()), r2 = std::max(MSFG->Row(), MSFG->RowSel());
    const int c1 = std::min(MSFG->Col(), MSFG->ColSel()), c2 = std::max(MSFG->Col(), MSFG->ColSel());
    QStringList linhas;
    for (int r = r1; r <= r2; ++r) {
        QString linha;
        for (int c = c1; c <= c2; ++c) {
            if (!colarColunaCopiada(c))
                continue;
            linha += colarTextoCelula(MSFG->TextMatrix(r, c));
            if (c != c2)
                linha += QLatin1Char('\t');
        }
        linhas << linha;
    }
    const QString texto = linhas.join(QStringLiteral("\r\n"));
    if (!texto.isEmpty())
        QGuiApplication::clipboard()->setText(texto);

    const int linha = MSFG->Row(), coluna = MSFG->Col();
    TextoCopiado = MSFG->TextMatrix(linha, coluna);
    LinhaCopiada = linha;
    ColunaCopiada = coluna;
    const LinhaArtigo *l = linhaArtigo(linha);
    ArtigoCopiado = l ? l->id : 0;
    if (l && (coluna == ColPrecoUnitario || coluna == ColTotal)) {
        if (!ColagemArtigos::GravaCopiaPreco({CaminhoOrcamento, m_tabela, l->id, coluna, m_tracos.proposta ? m_proposta : 0}))
            qWarning() << "frmArtigos: the copied price could not be recorded in the settings";
    }
}

void frmArtigos::colar()
{
    if (EditandoTexto() || MSFG->Rows() <= 1)
        return;
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    LinhaEdicao = linha;
    ColunaEdicao = coluna;
    if (coluna == ColPrecoUnitario) {
        ColaComposicao(linha);
        return;
    }
    const LinhaArtigo *l = linhaArtigo(linha);
    if (!l || coluna != ColunaCopiada || l->id == ArtigoCopiado)
        return;
    if (coluna == ColPlanoNome) {
        ColaPlaneamento(linha);
        return;
    }
    if (!((coluna >= ColArt && coluna <= ColPrecoDirecto) || coluna == ColMargem))
        return;
    // A number goes over as stored, not as the cell rounds it.
    QString texto = TextoCopiado;
    if (const LinhaArtigo *origem = m_linhas.find(ArtigoCopiado)) {
        const LinhaArtigo &o = *origem;
        if (coluna == ColQuantidade && !o.quantidade.isNull())
            texto = Texto::Simples(o.quantidadeValor());
        else if (coluna == ColPrecoDirecto && o.precoDirectoValor() > 0)
            texto = Texto::Simples(o.precoDirectoValor() / DivisorMoeda);
        else if (coluna == ColMargem && !TextoCopiado.trimmed().isEmpty())
            texto = Texto::Simples(o.margem);
    }
    TXT->setText(texto);
    registar(0, 0);
    DesenhaMoldura();
}

// The article a price paste copies from: the last price copied in any list of this user when it
// is one of this budget's list, else this window's own price copy; 0 when no price was copied.
// Nothing, with the user told, when the last price copied belongs to another budget or list.
std::optional<qint64> frmArtigos::OrigemComposicao()
{
    if (const auto copia = ColagemArtigos::LeCopiaPreco(); copia && copia->coluna == ColPrecoUnitario) {
        // A proposal's lines are made of the re-budgeting activities and resources, the budget's
        // of its own: a composition never crosses between the two. Another proposal's line does.
        if (copia->orcamento == CaminhoOrcamento && colarListaProposta(copia->lista) != colarListaProposta(m_tabela)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(colarOutraFamilia), MsgBoxCentrada::Aviso);
            return std::nullopt;
        }
        if (copia->orcamento != CaminhoOrcamento || copia->lista.compare(m_tabela, Qt::CaseInsensitive) != 0) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(colarOutraOrigem), MsgBoxCentrada::Aviso);
            return std::nullopt;
        }
        return copia->artigo;
    }
    return ColunaCopiada == ColPrecoUnitario ? ArtigoCopiado : 0;
}

void frmArtigos::ColaComposicao(int linha)
{
    const LinhaArtigo *l = linhaArtigo(linha);
    if (!l || RecusaOrcamentoBloqueado())
        return;
    const qint64 alvo = l->id;
    const std::optional<qint64> origem = OrigemComposicao();
    if (!origem)
        return;
    try {
        if (*origem != 0
            && DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(m_tabela)),
                                  {*origem})
                       .toLong()
                   == 0) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(colarOrigemDesaparecida), MsgBoxCentrada::Aviso);
            return;
        }
        // With no price copied, or pasted onto its own article, the budget's paste only stamps the
        // target; a proposal's line is stamped only when its composition changes.
        ColagemArtigos::ColaComposicao(DbOrcamento, ConjuntoLista(), *origem != 0 ? *origem : alvo, {alvo},
                                       UtilizadorActual, CarimboUtilizador(), m_tracos.proposta);
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return;
    }
    RecalculaPrecos({linha});
    DesenhaMoldura();
}

void frmArtigos::RecalculaPrecos(const std::vector<int> &linhas)
{
    try {
        MotorPrecos motor(DbOrcamento, ConjuntoLista(), MotorPrecos::Leitura::APedido);
        const QString carimbos = QStringLiteral("SELECT ultimoutilizador FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(m_tabela));
        const bool comCarimbo = DbOrcamento.hasField(m_tabela, QStringLiteral("ultimoutilizador"));
        for (const int r : linhas) {
            LinhaArtigo *l = linhaArtigoEditavel(r);
            if (!l)
                continue;
            l->custo = motor.CustoArtigo(l->id, l->precoDirecto);
            MostraPrecos(r, *l);
            if (comCarimbo)
                MSFG->model().setText(r, ColUltimoUtilizador, DbOrcamento.scalar(carimbos, {l->id}).toText());
            CalculaLinha(r);
            PintaLinha(r);
        }
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return;
    }
    CalculaTotais();
    if (ModoVistaExpandida) {
        if (ChildWindow *painel = WindowRegistry::find(QStringLiteral("frmArtgActvRec2"))) {
            painel->setProperty("numerolinhaA", MSFG->Row());
            MostraPrecoComposto2(painel, MSFG->Row());
        }
    }
    // A proposal's summaries come from its own tables, which the docked summary does not read.
    if (m_tracos.proposta) {
        for (const int r : linhas)
            EscreveComposicaoLinha(r);
    } else if (MostrarComposicao && WindowRegistry::isRegistered(QStringLiteral("frmArtgActvRec3"))) {
        std::unique_ptr<ChildWindow> resumo(WindowRegistry::create(QStringLiteral("frmArtgActvRec3")));
        if (resumo)
            for (const int r : linhas)
                EscreveComposicao(*resumo, r);
    }
    MSFG->viewport()->update();
}

void frmArtigos::ColaPlaneamento(int linha)
{
    int origem = 0;
    for (int r = 1; r < MSFG->Rows() && origem == 0; ++r)
        if (MSFG->RowData(r) == ArtigoCopiado)
            origem = r;
    if (origem == 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(colarOrigemDesaparecida), MsgBoxCentrada::Aviso);
        return;
    }
    // An upward selection pastes into the current row only.
    const int ultima = std::max(MSFG->RowSel(), linha);
    // Each target row is one undo step, as a text pasted into it would be; the steps of a paste
    // the file refused go again.
    FuncoesPublicas::MarcaAnular marca = FuncoesPublicas::MarcaPilhas();
    const QString registo = QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(m_tabela));
    const QString nome = MSFG->TextMatrix(origem, ColPlanoNome);
    std::vector<std::pair<qint64, std::vector<std::pair<QString, db::Value>>>> escritas;
    try {
        for (int r = linha; r <= ultima; ++r) {
            const LinhaArtigo *l = linhaArtigo(r);
            if (!l || r == origem)
                continue;
            if (const db::Recordset antes = DbOrcamento.openRecordset(registo, {l->id}); !antes.eof())
                FuncoesPublicas::RegistarAnular(DbOrcamento.path(), m_tabela, antes, objectName(), r, ColPlanoNome, nome);
            for (int c = ColPlanoNome; c <= ColPlanoSucessores; ++c)
                MSFG->model().setText(r, c, MSFG->TextMatrix(origem, c));
            auto campos = CamposPlaneamento(r);
            const QString recursos = MSFG->TextMatrix(r, ColPlanoRecursos);
            campos.emplace_back(QStringLiteral("PlanoRecursos"), recursos.isEmpty() ? QStringLiteral(" ") : recursos);
            escritas.emplace_back(l->id, std::move(campos));
            PintaLinha(r, ColPlanoNome, ColPlanoSub);
        }
    } catch (const std::exception &e) {
        FuncoesPublicas::VoltaAMarca(std::move(marca));
        MostraFalhaEscrita(e);
        return;
    }
    if (!GravaLinhasArtigos(escritas))
        FuncoesPublicas::VoltaAMarca(std::move(marca));
    DesenhaMoldura();
}

void frmArtigos::CopiaPrecoOcorrencias()
{
    if (MSFG->Rows() <= 1)
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(colarPerguntaOcorrencias), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    if (RecusaOrcamentoBloqueado())
        return;
    const int fonte = MSFG->Row();
    const LinhaArtigo *l = linhaArtigo(fonte);
    if (!l)
        return;
    auto chave = [this](int r) { return MSFG->TextMatrix(r, ColDescricao).remove(QLatin1Char(' ')); };
    const QString procurada = chave(fonte);
    MSFG->setCol(ColPrecoUnitario);
    MSFG->setColSel(ColPrecoUnitario);
    Copiar();
    std::vector<int> linhas;
    std::vector<qint64> alvos;
    // An article without a description names no other.
    for (int r = 1; r < MSFG->Rows() && !procurada.isEmpty(); ++r) {
        const LinhaArtigo *a = linhaArtigo(r);
        if (r == fonte || !a || chave(r) != procurada)
            continue;
        linhas.push_back(r);
        alvos.push_back(a->id);
    }
    if (!alvos.empty()) {
        try {
            ColagemArtigos::ColaComposicao(DbOrcamento, ConjuntoLista(), l->id, alvos, UtilizadorActual,
                                           CarimboUtilizador(), m_tracos.proposta);
        } catch (const std::exception &e) {
            MostraFalhaEscrita(e);
            return;
        }
        RecalculaPrecos(linhas);
    }
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(521) + QLatin1Char(' ') + QString::number(alvos.size())
                                   + QLatin1Char(' ') + Linguagens2::Traduz(333));
}

void frmArtigos::ColarExcel_Click()
{
    if (RecusaOrcamentoBloqueado())
        return;
    const QString texto = QGuiApplication::clipboard()->text();
    if (texto.size() < 100) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(513) + QLatin1Char('\n') + Linguagens2::Traduz(514)
                                       + QLatin1Char('\n') + Linguagens2::Traduz(515));
        return;
    }
    const std::vector<ColagemArtigos::LinhaExcel> linhas = ColagemArtigos::LeListaExcel(texto);
    QStringList primeiras = texto.split(QLatin1Char('\n')).mid(0, colarLinhasMostradas);
    for (QString &p : primeiras)
        p.remove(QLatin1Char('\r'));
    if (int(linhas.size()) > colarLinhasMostradas)
        primeiras << QStringLiteral("...");
    const QString pergunta = Linguagens2::Traduz(516) + QStringLiteral(":\n") + primeiras.join(QLatin1Char('\n'))
                             + QLatin1Char('\n') + Linguagens2::Traduz(colarLinhasLista).arg(linhas.size());
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::OkCancelar) != MsgBoxCentrada::RespostaOk)
        return;
    std::vector<qint64> existentes;
    existentes.reserve(std::size_t(MSFG->Rows()));
    for (int r = 1; r < MSFG->Rows(); ++r)
        existentes.push_back(MSFG->RowData(r));
    ColagemArtigos::ListaColada colada;
    try {
        colada = ColagemArtigos::GravaListaExcel(DbOrcamento, m_tabela, existentes, linhas, m_tracos.proposta ? m_proposta : 0);
    } catch (const std::exception &e) {
        qWarning() << "frmArtigos: the pasted list could not be stored:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(colarListaFalhou), MsgBoxCentrada::Aviso);
        return;
    }
    if (colada.eliminado) {
        MensagemGravacao::AvisaEliminado();
    } else if (!colada.colada()) {
        std::vector<MensagemGravacao::LinhaAlterada> escritas;
        for (const auto &[posicao, descricao] : colada.escritasEntretanto)
            escritas.push_back({QString::number(posicao + 1), descricao});
        MensagemGravacao::AvisaLinhasAlteradas(MSFG->TextMatrix(0, ColDescricao).trimmed(), escritas);
    }
    Actualizar();
    ActualizarIconesResumo = true;
}

void frmArtigos::ColarPD_Click()
{
    // A locked budget is said once, before anything is asked.
    if (RecusaOrcamentoBloqueado())
        return;
    if (ColunaAoSairGrelha == ColPrecoDirecto)
        MSFG->setCol(ColPrecoDirecto);
    if (MSFG->Col() != ColPrecoDirecto || MSFG->Rows() <= 1) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(517));
        return;
    }
    LinhaEdicao = MSFG->Row();
    ColunaEdicao = ColPrecoDirecto;
    const QStringList valores = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    for (QString valor : valores) {
        valor.remove(QLatin1Char('\r'));
        const std::optional<double> preco = ColagemArtigos::LePrecoColado(valor);
        if (!preco) {
            // A value that is no price stops the paste: the ones after it would land a row too high.
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5124).arg(valor.trimmed()), MsgBoxCentrada::Aviso);
            return;
        }
        if (*preco == 0)
            continue;
        if (!ColaPrecoDirecto(*preco))
            return;
    }
}

bool frmArtigos::ColaPrecoDirecto(double preco)
{
    // The next row with a quantity, never past the last row.
    int r = MSFG->Row();
    while (MSFG->TextMatrix(r, ColQuantidade).isEmpty()) {
        if (r >= MSFG->Rows() - 1)
            return false;
        ++r;
    }
    MSFG->setRow(r);
    LinhaEdicao = r;
    ColunaEdicao = ColPrecoDirecto;
    if (r > MSFG->TopRow() + 5)
        MSFG->setTopRow(r - 4);
    colarPintaCelula(*MSFG, r, ColPrecoDirecto, colarCorPergunta);
    const QString texto = Texto::Simples(preco);
    const int resposta = MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(152) + QLatin1Char(' ') + texto + QStringLiteral(" ?"), MsgBoxCentrada::OkCancelar);
    if (resposta != MsgBoxCentrada::RespostaOk) {
        colarPintaCelula(*MSFG, r, ColPrecoDirecto, colarCorPrecoDirecto);
        return false;
    }
    TXT->setText(texto);
    if (!registar(0, 0))
        return false;
    colarPintaCelula(*MSFG, r, ColPrecoDirecto, colarCorPrecoDirecto);
    if (r >= MSFG->Rows() - 1)
        return false;
    MSFG->setRow(r + 1);
    LinhaEdicao = r + 1;
    return true;
}
