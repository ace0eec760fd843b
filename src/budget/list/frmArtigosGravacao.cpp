// The unit-price list's editing path: committing a typed cell, writing it into the article,
// recomputing the line and the budget total, taking back a composed price, the plan columns, and
// the refresh that keeps the user's place.

#include "budget/list/frmArtigos.h"

#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Evaluator.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/db/DbError.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDate>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

using ui::FlexCellStyle;
namespace Texto = ListaArtigosTexto;

template <typename Alteracao>
void gravacaoPinta(ui::FlexGrid &g, int r1, int c1, int r2, int c2, Alteracao alteracao)
{
    g.model().changeStyles(r1, c1, r2, c2, alteracao);
    g.viewport()->update();
}

// What the user typed into a number cell: a number in the regional settings, else an expression.
// An expression the evaluator reports an error for is refused, with a message, and nothing is
// stored; an empty cell is 0.
std::optional<double> gravacaoAvalia(const QString &texto)
{
    return FuncoesPublicas::AvaliaNumeroEscrito(texto);
}

// The stamp of the user who saved a price: the user name, a blank and the day.
QString gravacaoCarimbo(const QString &utilizador)
{
    return utilizador + QLatin1Char(' ')
           + FuncoesPublicas::regionalSettings().toString(Relogio::Hoje(), QLocale::ShortFormat);
}

bool gravacaoBloqueado()
{
    if (OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return true;
    }
    return false;
}

// A stored value of an article's field as the list's cell shows it.
QString gravacaoMostraGuardado(const QString &campo, const db::Value &v)
{
    if (campo == QLatin1String("Quantidade"))
        return v.toDouble() != 0 ? ListaArtigosTexto::Simples(v.toDouble()) : QString();
    if (campo == QLatin1String("PrecoDirecto"))
        return ListaArtigosTexto::Moeda(v.toDouble() / DivisorMoeda);
    if (campo == QLatin1String("Margem"))
        return FuncoesPublicas::FormataNumero(v.toDouble(), 3);
    return v.toText();
}

// Holds ACarregarGrelha set for a while and puts it back as it was.
class GravacaoCarga
{
public:
    GravacaoCarga() : m_antes(ACarregarGrelha) { ACarregarGrelha = true; }
    ~GravacaoCarga() { ACarregarGrelha = m_antes; }
    GravacaoCarga(const GravacaoCarga &) = delete;
    GravacaoCarga &operator=(const GravacaoCarga &) = delete;

private:
    bool m_antes;
};

// The totals keep the figures of every so many rows apart: a change adds again only the block it
// falls in.
constexpr std::size_t kTotaisBloco = 4096;

// Adds rows de to ate - 1 onto e, in row order, the sums and the chapters left incomplete in
// one pass: a line with a quantity and no price marks the headings above it, whose numbers go
// into marcas. It stops before a row whose marks might not fit, and returns the row it reached.
// Each figure is a local of its own, stored once at the end, in a function without calls: a sum
// the compiler kept in memory would make every row wait for the last row's store.
[[gnu::noinline]] std::size_t gravacaoSoma(const frmArtigos::TotaisLinha *linhas, std::size_t de, std::size_t ate,
                                           frmArtigos::TotaisParciais &e, qint32 *marcas, int &n, int capacidade)
{
    double quantidade = e.quantidade, custo = e.custo;
    qint64 centimos = e.centimos, centimosNegativos = e.centimosNegativos;
    int artigos = e.artigos, artigosComPreco = e.artigosComPreco, comPrecoDirecto = e.comPrecoDirecto;
    bool todosVazios = e.todosVazios, todosComPreco = e.todosComPreco;
    qint32 capitulos[5] = {e.capitulos[0], e.capitulos[1], e.capitulos[2], e.capitulos[3], 0};
    int k = n;
    std::size_t r = de;
    for (; r < ate && k + 4 <= capacidade; ++r) {
        const frmArtigos::TotaisLinha &l = linhas[r];
        if (!l.artigo)
            continue;
        // Without branches where the rows vary: a quantity or cost of 0 added to a sum that
        // started at +0 leaves it exactly as it was, so adding it is the same as skipping it.
        const double q = l.quantidade;
        const bool comQuantidade = q != 0;
        quantidade += q;
        artigos += int(comQuantidade);
        // The priced share is of the lines that count: those with a quantity.
        artigosComPreco += int(l.comPreco && comQuantidade);
        custo += l.comPreco ? q * l.custo : 0.0;
        comPrecoDirecto += int(l.comPrecoDirecto);
        centimos += l.centimos;
        centimosNegativos += q < 0 ? l.centimos : 0;
        todosVazios = todosVazios && l.descricaoVazia;
        // A heading sets its level's number; any other row writes the spare fifth.
        capitulos[l.bold && l.capitulo >= 0 && l.capitulo <= 3 ? l.capitulo : 4] = l.ordem;
        if (!l.comPreco && comQuantidade) {
            todosComPreco = false;
            for (int nivel = 0; nivel < std::min(int(l.capitulo), 4); ++nivel)
                marcas[k++] = capitulos[nivel];
        }
    }
    e.quantidade = quantidade;
    e.custo = custo;
    e.centimos = centimos;
    e.centimosNegativos = centimosNegativos;
    e.artigos = artigos;
    e.artigosComPreco = artigosComPreco;
    e.comPrecoDirecto = comPrecoDirecto;
    e.todosVazios = todosVazios;
    e.todosComPreco = todosComPreco;
    for (int i = 0; i < 4; ++i)
        e.capitulos[i] = capitulos[i];
    n = k;
    return r;
}

} // namespace

QString frmArtigos::CarimboUtilizador() const
{
    return CarimboParaCampo(gravacaoCarimbo(UtilizadorActual));
}

QString frmArtigos::CarimboParaCampo(const QString &carimbo) const
{
    // A long login would make the file refuse the whole write: the stamp is cut to its field.
    int tamanho = 255;
    try {
        if (const auto tabela = DbOrcamento.tableDef(m_tabela))
            if (const db::FieldDef *campo = tabela->field(QStringLiteral("ultimoutilizador")); campo && campo->size > 0)
                tamanho = campo->size;
    } catch (const std::exception &) {
    }
    return carimbo.left(tamanho);
}

void frmArtigos::TXT_LostFocus()
{
    if (TXT->hasFocus())
        return; // the box has the focus again: the edit goes on
    TXT->hide();
    // Esc writes nothing: the cell still shows what it showed before the edit, with the level
    // marks the keyboard took off the code for editing.
    if (EdicaoCancelada && ColunaEdicao == ColArt) {
        if (const LinhaArtigo *l = linhaArtigo(LinhaEdicao)) {
            QString art = MSFG->TextMatrix(LinhaEdicao, ColArt);
            while (art.startsWith(QChar(0x00BB)))
                art.remove(0, 1);
            MSFG->setTextMatrix(LinhaEdicao, ColArt, QString(std::max(l->capitulo, 0), QChar(0x00BB)) + art);
        }
    }
    if (!EdicaoCancelada) {
        GravacaoCarga carga;
        const int inicio = LinhaEdicao;
        const int fim = LinhaSeleccao;
        const int coluna = ColunaEdicao;
        // A typed value fills at most three selected rows, except a margin, which fills any.
        if (std::abs(inicio - fim) >= 3 && coluna != ColMargem) {
            registar(0, 0);
        } else {
            const int linhaGrelha = MSFG->Row();
            const int linhaSeleccao = MSFG->RowSel();
            const bool varias = coluna == ColMargem && inicio != fim;
            if (varias)
                MSFG->setRedraw(false);
            PreencheLinhas(inicio, fim);
            LinhaEdicao = inicio;
            if (varias)
                MSFG->setRedraw(true);
            if (coluna != ColPrecoDirecto) {
                MSFG->setRow(linhaGrelha);
                MSFG->setRowSel(linhaSeleccao);
            }
        }
    }
    if (MSFG->isVisible() && MSFG->isEnabled())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// A value typed over several rows is one write: every row takes it, or, when one is refused (an
// article someone else removed, a write the file refused), none does and the list shows again
// what the file holds.
void frmArtigos::PreencheLinhas(int inicio, int fim)
{
    LinhaEdicao = inicio;
    if (inicio == fim) {
        registar(fim, 0);
        return;
    }
    FuncoesPublicas::MarcaAnular marca = FuncoesPublicas::MarcaPilhas();
    std::optional<db::Transaction> transaccao;
    try {
        if (DbOrcamento.isOpen() && !DbOrcamento.isReadOnly() && !OrcamentoBloqueado)
            transaccao.emplace(DbOrcamento);
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return;
    }
    m_preenchimento = true;
    m_falhaPreenchimento = false;
    bool completo = true;
    int escritas = 0;
    const int passo = fim < inicio ? -1 : 1;
    for (int linha = inicio;; linha += passo) {
        LinhaEdicao = linha;
        if (!registar(fim, 0)) {
            completo = false;
            break;
        }
        ++escritas;
        if (linha == fim)
            break;
    }
    m_preenchimento = false;
    if (completo && transaccao) {
        try {
            transaccao->commit();
        } catch (const std::exception &e) {
            completo = false;
            m_falhaPreenchimento = true;
            qWarning() << "frmArtigos: a fill could not be stored:" << e.what();
            MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(e), MsgBoxCentrada::Informacao);
        }
    }
    if (completo) {
        MostraAlteracoesDeOutro();
        return;
    }
    m_alteradosPorOutro.clear();
    m_mostrarGuardado = false;
    transaccao.reset(); // rolls the rows written so far back
    // A value refused before any row was written (it did not evaluate, the budget is locked)
    // changed nothing.
    if (escritas == 0 && !m_falhaPreenchimento)
        return;
    FuncoesPublicas::VoltaAMarca(std::move(marca));
    Actualizar();
}

bool frmArtigos::registar(int Xtemp, int Ytemp)
{
    Label->hide();
    if (gravacaoBloqueado())
        return false;
    if (Xtemp > 0 && Ytemp > 0) {
        LinhaEdicao = Xtemp;
        ColunaEdicao = Ytemp;
    }
    const int r = LinhaEdicao;
    const int c = ColunaEdicao;
    const bool fimDoCommit = r == Xtemp || Xtemp <= 0;
    const QString texto = TXT->text();
    TXT->hide();
    LinhaArtigo *l = linhaArtigoEditavel(r);
    if (!l)
        return false;

    std::vector<std::pair<QString, db::Value>> campos;
    double valor = 0;
    db::Value tipo = l->tipoPrecoDirecto;
    QString carimbo;
    switch (c) {
    case ColArt: {
        QString art = texto;
        while (art.startsWith(QChar(0x00BB)))
            art.remove(0, 1);
        campos.emplace_back(QStringLiteral("Art"), art.isEmpty() ? QStringLiteral(" ") : art);
        break;
    }
    case ColDescricao:
        campos.emplace_back(QStringLiteral("Descricao"), texto.isEmpty() ? QStringLiteral(" ") : texto);
        break;
    case ColUnidade:
        campos.emplace_back(QStringLiteral("Unidade"), texto.isEmpty() ? QStringLiteral(" ") : texto.left(5));
        break;
    case ColQuantidade:
    case ColPrecoDirecto:
    case ColMargem: {
        const auto v = gravacaoAvalia(texto);
        if (!v)
            return false;
        valor = *v;
        // The line's amount the new value makes must still be one the totals can add exactly.
        const double quantidade = c == ColQuantidade ? valor : l->quantidadeValor();
        const double margem = c == ColMargem ? (valor > 0 ? valor : 1.0) : l->margem;
        const double custo = c == ColPrecoDirecto ? l->custo - l->precoDirectoValor() + valor * DivisorMoeda : l->custo;
        if (!FuncoesPublicas::MontanteAceite(quantidade * custo * margem)) {
            FuncoesPublicas::AvisaNumeroGrande(texto);
            return false;
        }
        if (c == ColQuantidade) {
            campos.emplace_back(QStringLiteral("Quantidade"), valor);
        } else if (c == ColMargem) {
            if (!(valor > 0))
                valor = 1;
            campos.emplace_back(QStringLiteral("Margem"), valor);
        } else {
            campos.emplace_back(QStringLiteral("PrecoDirecto"), valor * DivisorMoeda);
            if (valor == 0) {
                tipo = db::Value();
            } else if (tipo.isNull() && !TabelaPrecosDirectos.empty()) {
                // An article priced directly for the first time takes the category chosen.
                int item = Combo1->currentIndex();
                if (item < 0 || item >= int(TabelaPrecosDirectos.size()))
                    item = 0;
                tipo = TabelaPrecosDirectos[std::size_t(item)].first.toLongLong();
            }
            campos.emplace_back(QStringLiteral("TipoPrecoDirecto"), tipo);
        }
        break;
    }
    default:
        return false;
    }
    // A proposal's line is stamped by every edit; a budget article by a new direct price only.
    if (c == ColPrecoDirecto || m_tracos.proposta) {
        carimbo = CarimboParaCampo(gravacaoCarimbo(UtilizadorActual));
        campos.emplace_back(QStringLiteral("ultimoutilizador"), carimbo);
    }

    if (!GravaLinhaArtigo(r, campos, texto))
        return false;

    GravacaoCarga carga;
    ui::FlexGridModel &m = MSFG->model();
    if (!carimbo.isEmpty()) {
        // Only the edited row shows its new stamp, whatever the selection.
        m.setText(r, ColUltimoUtilizador, carimbo);
        gravacaoPinta(*MSFG, r, ColUltimoUtilizador, r, ColUltimoUtilizador, [](FlexCellStyle &s) { s.backColor = RGB(0, 255, 0); });
    }
    switch (c) {
    case ColArt:
        m.setText(r, ColArt, QString(std::max(l->capitulo, 0), QChar(0x00BB)) + campos.front().second.toText());
        break;
    case ColDescricao:
        // The cell holds what is stored (a blank for none): the next save compares with it.
        m.setText(r, ColDescricao, campos.front().second.toText());
        l->descricaoVazia = texto.trimmed().isEmpty();
        if (!l->descricaoVazia)
            ColarExcel->hide();
        AjustaAlturaDescricao(r);
        break;
    case ColUnidade:
        m.setText(r, ColUnidade, campos.front().second.toText());
        break;
    case ColQuantidade:
        l->quantidade = valor;
        MostraPrecos(r, *l);
        break;
    case ColMargem:
        l->margem = valor;
        MostraPrecos(r, *l);
        break;
    case ColPrecoDirecto: {
        l->precoDirecto = valor * DivisorMoeda;
        l->tipoPrecoDirecto = tipo;
        try {
            MotorPrecos motor(DbOrcamento, ConjuntoLista(), MotorPrecos::Leitura::APedido);
            l->custo = motor.CustoArtigo(l->id, l->precoDirecto);
        } catch (const std::exception &e) {
            MostraFalhaEscrita(e);
            return false;
        }
        MostraPrecos(r, *l);
        const int fundo = RealcarComboCategoria ? RGB(220, 130, 40) : RGB(240, 240, 100);
        QPalette paleta = Combo1->palette();
        paleta.setColor(QPalette::Base, toQColor(fundo));
        paleta.setColor(QPalette::Button, toQColor(fundo));
        paleta.setColor(QPalette::Text, RealcarComboCategoria ? Qt::white : Qt::black);
        paleta.setColor(QPalette::ButtonText, RealcarComboCategoria ? Qt::white : Qt::black);
        Combo1->setPalette(paleta);
        RealcarComboCategoria = false;
        // The cursor moves on past heading lines (no unit and no quantity) and stays in view.
        for (;;) {
            if (MSFG->TopRow() + 10 < MSFG->Row())
                MSFG->setTopRow(MSFG->Row() - 9);
            const int atual = MSFG->Row();
            if (MSFG->TextMatrix(atual, ColUnidade).trimmed().isEmpty() && MSFG->TextMatrix(atual, ColQuantidade).isEmpty()
                && atual < MSFG->Rows() - 1)
                MSFG->setRow(atual + 1);
            else
                break;
        }
        // A proposal's composition summary names the direct price and its category.
        if (m_tracos.proposta)
            EscreveComposicaoLinha(r);
        CalculaLinha(r);
        CalculaTotais();
        MSFG->viewport()->update();
        MostraAlteracoesDeOutro();
        return true;
    }
    default:
        break;
    }
    CalculaLinha(r);
    if ((c == ColQuantidade || c == ColPrecoUnitario || c == ColMargem) && fimDoCommit)
        CalculaTotais();
    // A proposal's docked composition panel follows the article just written.
    if (m_tracos.proposta && ModoVistaExpandida) {
        if (ChildWindow *painel = WindowRegistry::find(QStringLiteral("frmArtgActvRec2"))) {
            MSFG->setCol(c);
            painel->setProperty("numerolinhaA", MSFG->Row());
            try {
                MostraPrecoComposto2(painel, MSFG->Row());
            } catch (const std::exception &e) {
                qWarning() << "frmArtigos: the composition panel could not follow the list:" << e.what();
            }
        }
    }
    MSFG->viewport()->update();
    MostraAlteracoesDeOutro();
    return true;
}

std::optional<db::Value> frmArtigos::ValorLido(int linha, const LinhaArtigo &l, const QString &campo) const
{
    const auto e = [&campo](const char *nome) { return campo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0; };
    if (e("Art")) {
        QString art = MSFG->TextMatrix(linha, ColArt);
        while (art.startsWith(QChar(0x00BB)))
            art.remove(0, 1);
        return db::Value(art);
    }
    if (e("Descricao"))
        return db::Value(MSFG->TextMatrix(linha, ColDescricao));
    if (e("Unidade"))
        return db::Value(MSFG->TextMatrix(linha, ColUnidade));
    if (e("Quantidade"))
        return l.quantidade.value();
    if (e("PrecoDirecto"))
        return l.precoDirecto.value();
    if (e("TipoPrecoDirecto"))
        return l.tipoPrecoDirecto.value();
    // A margin stored as none reads as 0 (and shows as 1), which the save takes as none too.
    if (e("Margem"))
        return db::Value(l.margem);
    return std::nullopt;
}

// Writes the fields a commit changed, and only those, into the article of grid row linha,
// found by its ID, and only while each still holds what the list read of it; records the undo
// step once the write is done. False, with the user told and the list reloaded, when another
// window changed one of them meanwhile, the article is gone, or the file refused it.
bool frmArtigos::GravaLinhaArtigo(int linha, const std::vector<std::pair<QString, db::Value>> &campos,
                                  const QString &texto)
{
    const LinhaArtigo *l = linhaArtigo(linha);
    if (!l)
        return false;
    try {
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(m_tabela));
        db::Recordset antes = DbOrcamento.openRecordset(sql, {l->id});
        std::vector<std::pair<QString, db::Value>> lidos;
        std::vector<MensagemGravacao::Campo> rotulos;
        const QString rotulo = MSFG->TextMatrix(0, ColunaEdicao).trimmed();
        for (const auto &[campo, valor] : campos) {
            if (const std::optional<db::Value> lido = ValorLido(linha, *l, campo))
                lidos.emplace_back(campo, *lido);
            rotulos.push_back({campo, rotulo, [campo = campo](const db::Value &v) { return gravacaoMostraGuardado(campo, v); }});
        }
        db::LoadedRecord registo = db::LoadedRecord::fromReadNoneAsZero(m_tabela, QStringLiteral("ID"), l->id, lidos);
        // The row just read has every column of the table: one an older, read-only file lacks is
        // not written. Asking the file each time would lock and unlock it once a column.
        for (const auto &[campo, valor] : campos)
            if (antes.fieldIndex(campo) >= 0)
                registo.set(campo, valor);
        // Anything written since the list read the file (another row, a resource's price, by
        // another window or program) leaves its totals those of its copy, not the file's.
        const bool mudadoPorOutro = DbOrcamento.changeMark() != m_marcaLida;
        const db::SaveResult gravado = registo.save(DbOrcamento);
        if (!gravado.saved()) {
            MensagemGravacao::Avisa(gravado, rotulos);
            // The grid shows again what the file holds; a fill does so once it has rolled back.
            if (m_preenchimento)
                m_falhaPreenchimento = true;
            else
                Actualizar();
            return false;
        }
        if (!antes.eof())
            GuardaAlteracoesDeOutro(linha, *l, campos, antes);
        m_mostrarGuardado = m_mostrarGuardado || mudadoPorOutro;
        // The main window's undo covers the budget's own lists, not a proposal's lines.
        if (!m_tracos.proposta && !antes.eof())
            FuncoesPublicas::RegistarAnular(DbOrcamento.path(), m_tabela, antes, objectName(), linha, ColunaEdicao, texto);
        return true;
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return false;
    }
}

void frmArtigos::GuardaAlteracoesDeOutro(int linha, const LinhaArtigo &l, const std::vector<std::pair<QString, db::Value>> &campos,
                                         const db::Recordset &guardado)
{
    // The fields the row shows, each with its column.
    const std::pair<const char *, int> mostrados[] = {{"Art", ColArt},           {"Descricao", ColDescricao},
                                                      {"Unidade", ColUnidade},   {"Quantidade", ColQuantidade},
                                                      {"PrecoDirecto", ColPrecoDirecto}, {"Margem", ColMargem}};
    QStringList alterados;
    bool outro = false;
    for (const auto &[nome, coluna] : mostrados) {
        const QString campo = QString::fromLatin1(nome);
        if (guardado.fieldIndex(campo) < 0) // the whole row: a column the file lacks is not there
            continue;
        const bool escrito = std::any_of(campos.begin(), campos.end(), [&campo](const auto &c) {
            return c.first.compare(campo, Qt::CaseInsensitive) == 0;
        });
        const std::optional<db::Value> lido = ValorLido(linha, l, campo);
        if (escrito || !lido)
            continue;
        const db::Value agora = guardado.value(campo);
        const bool numero = coluna != ColArt && coluna != ColDescricao && coluna != ColUnidade;
        // A margin or quantity of none reads as 0 in the list, as the save takes it.
        const bool igual = numero ? (agora.isNull() ? 0.0 : agora.toDouble()) == (lido->isNull() ? 0.0 : lido->toDouble())
                                  : agora.toText() == lido->toText();
        if (igual)
            continue;
        outro = true;
        // A text changed elsewhere is simply shown; a figure the row's amounts come from is told,
        // as the line and the budget's total the user expects from his own change are not those.
        if (numero)
            alterados << Linguagens2::Traduz(2401).arg(MSFG->TextMatrix(0, coluna).trimmed(), gravacaoMostraGuardado(campo, agora));
    }
    m_mostrarGuardado = m_mostrarGuardado || outro;
    if (!alterados.isEmpty())
        m_alteradosPorOutro << Linguagens2::Traduz(2400).arg(guardado.value(QStringLiteral("Art")).toText().trimmed(),
                                                             alterados.join(QStringLiteral("; ")));
}

void frmArtigos::MostraAlteracoesDeOutro()
{
    if (!m_mostrarGuardado) {
        // What the list holds is the file as its own save left it. A fill's next row compares
        // with this too: its transaction keeps other connections from committing until its end,
        // so the rows before were the only writes meanwhile.
        m_marcaLida = DbOrcamento.changeMark();
        return;
    }
    if (m_preenchimento)
        return;
    const QString texto = m_alteradosPorOutro.join(QLatin1Char('\n'));
    m_alteradosPorOutro.clear();
    m_mostrarGuardado = false;
    // The rows and the totals are shown from the file again, the other user's change with them.
    Actualizar();
    if (!texto.isEmpty())
        MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Informacao);
}

void frmArtigos::MostraFalhaEscrita(const std::exception &erro)
{
    const auto *db = dynamic_cast<const db::DbError *>(&erro);
    qWarning() << "frmArtigos: a write failed:" << erro.what();
    if (db && db->code() == db::ErrorCode::ReadOnly)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
    else if (db && db->code() == db::ErrorCode::NoCurrentRecord)
        MensagemGravacao::AvisaEliminado();
    else
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro), MsgBoxCentrada::Informacao);
    // The grid shows again what the file holds; a fill does so once it has rolled back.
    if (m_preenchimento)
        m_falhaPreenchimento = true;
    else
        Actualizar();
}

void frmArtigos::AjustaAlturaDescricao(int linha)
{
    using namespace ui::twips;
    const int largura = std::max(1, toPixelsX(MSFG->ColWidth(ColDescricao) - 100));
    Label->setFont(MSFG->font());
    Label->setWordWrap(true);
    Label->setText(MSFG->TextMatrix(linha, ColDescricao) + QStringLiteral("...."));
    const int altura = fromPixelsY(std::max(Label->heightForWidth(largura), 0));
    Label->setText(QString());
    const int grelha = ui::twips::height(*MSFG);
    MSFG->setRowHeight(linha, grelha - 2000 > altura ? altura + 100 : altura - 2000);
    DesenhaMoldura();
}

void frmArtigos::CalculaLinha(int linha)
{
    LinhaArtigo *l = linhaArtigoEditavel(linha);
    if (!l)
        return;
    GravacaoCarga carga;
    ui::FlexGridModel &m = MSFG->model();
    const double q = l->quantidadeValor();
    const double total = l->total();
    if (total != 0) {
        m.setText(linha, ColTotal, Texto::Moeda(total));
        m.setText(linha, ColMaoObra, Texto::Simples(total * 0.7));
    } else {
        m.setText(linha, ColTotal, QString());
        m.setText(linha, ColMaoObra, QString());
    }

    // Re-budgeting keeps the line's fixed sale total: the margin follows a changed line.
    if (ModoReorcamentacao && !l->pvenda.isNull() && l->comPreco
        && !MotorPrecos::MesmoTotal(l->pvenda.toDouble(), MotorPrecos::TotalVenda(q, l->custo, l->margem))) {
        if (const auto margem = MotorPrecos::MargemParaTotal(l->pvenda.toDouble(), q, l->custo)) {
            try {
                if (*margem != l->margem && !OrcamentoBloqueado && !DbOrcamento.isReadOnly())
                    DbOrcamento.execute(db::Replacement::upkeep("the margin that keeps a typed sale price"), QStringLiteral("UPDATE %1 SET Margem = ? WHERE ID = ?").arg(DbOrcamento.quotedTable(m_tabela)),
                                        {*margem, l->id});
                l->margem = *margem;
                m.setText(linha, ColMargem, FuncoesPublicas::FormataNumero(l->margem, 3));
                m.setText(linha, ColPrecoUnitario, Texto::Moeda(l->precoVenda()));
                m.setText(linha, ColTotal, Texto::Moeda(l->total()));
            } catch (const std::exception &e) {
                qWarning() << "frmArtigos: the re-budgeting margin could not be stored:" << e.what();
            }
        }
    }
    // After an edit a directly priced article shows it whatever the colouring option.
    PintaPrecoDirecto(linha, *l, true);
    ActualizaTotaisLinha(linha, *l);
    MSFG->viewport()->update();
}

bool frmArtigos::MostraArtigo(const QString &ordem)
{
    for (int linha = MSFG->FixedRows(); linha < MSFG->Rows(); ++linha) {
        if (MSFG->TextMatrix(linha, ColOrdem) != ordem)
            continue;
        WindowRegistry::show(this);
        raise();
        MSFG->setTopRow(linha);
        MSFG->select(linha, 3, linha, 3);
        return true;
    }
    return false;
}

void frmArtigos::CalculaTotais()
{
    // The numbers are kept by row; should the rows have moved without them, they are read again.
    if (m_totais.size() != std::size_t(MSFG->Rows())) {
        m_totais.assign(std::size_t(MSFG->Rows()), TotaisLinha{});
        for (int r = 1; r < MSFG->Rows(); ++r)
            if (const LinhaArtigo *l = linhaArtigo(r))
                ActualizaTotaisLinha(r, *l);
    }
    // Each block of rows keeps its own sums: only the blocks a change fell in are added again, and
    // those after them while the headings they start under are no longer the ones they were added
    // under. The blocks' sums are then added in order, so every figure comes out the same however
    // few blocks were added again.
    const std::size_t linhas = m_totais.size();
    const std::size_t blocos = std::max<std::size_t>(1, (linhas + kTotaisBloco - 1) / kTotaisBloco);
    const std::size_t primeira = std::min(m_totais.primeiraMudada(), m_totaisBlocos.size() * kTotaisBloco) / kTotaisBloco;
    const std::size_t ultima = m_totais.ultimaMudada() == TotaisPorLinha::kNenhuma || m_totaisBlocos.size() != blocos
                                   ? blocos - 1
                                   : std::min(m_totais.ultimaMudada() / kTotaisBloco, blocos - 1);
    m_totaisBlocos.resize(blocos);
    constexpr int kMarcas = 64;
    qint32 marcas[kMarcas];
    for (std::size_t b = primeira; b < blocos; ++b) {
        TotaisBloco &bloco = m_totaisBlocos[b];
        TotaisParciais somas;
        if (b > 0)
            std::copy(std::begin(m_totaisBlocos[b - 1].somas.capitulos), std::end(m_totaisBlocos[b - 1].somas.capitulos), somas.capitulos);
        const bool mesmosCapitulos = b > ultima && std::equal(std::begin(somas.capitulos), std::end(somas.capitulos),
                                                              std::begin(m_totaisBlocos[b].entrada));
        if (mesmosCapitulos)
            break;
        std::copy(std::begin(somas.capitulos), std::end(somas.capitulos), bloco.entrada);
        bloco.marcas.clear();
        const std::size_t fim = std::min(linhas, (b + 1) * kTotaisBloco);
        for (std::size_t r = std::max<std::size_t>(1, b * kTotaisBloco); r < fim;) {
            int n = 0;
            r = gravacaoSoma(m_totais.data(), r, fim, somas, marcas, n, kMarcas);
            bloco.marcas.insert(bloco.marcas.end(), marcas, marcas + n);
        }
        bloco.somas = somas;
    }
    m_totais.esquecerMudancas();
    TotaisParciais somas;
    CapitulosIncompletos.clear();
    for (const TotaisBloco &bloco : m_totaisBlocos) {
        const TotaisParciais &s = bloco.somas;
        somas.quantidade += s.quantidade;
        somas.custo += s.custo;
        somas.centimos += s.centimos;
        somas.centimosNegativos += s.centimosNegativos;
        somas.artigos += s.artigos;
        somas.artigosComPreco += s.artigosComPreco;
        somas.comPrecoDirecto += s.comPrecoDirecto;
        somas.todosVazios = somas.todosVazios && s.todosVazios;
        somas.todosComPreco = somas.todosComPreco && s.todosComPreco;
        for (const qint32 capitulo : bloco.marcas)
            CapitulosIncompletos.set(int(capitulo), true);
    }

    const bool todosComPreco = somas.todosComPreco;
    totalquantidade = somas.quantidade;
    numeroartigos = somas.artigos;
    numeroartigoscompreco = somas.artigosComPreco;
    const int comPrecoDirecto = somas.comPrecoDirecto;
    double totalCusto = somas.custo;
    const qint64 total = somas.centimos, totalNegativo = somas.centimosNegativos; // whole cents of the display currency
    ColarExcel->setVisible(somas.todosVazios);
    ActualizarIconesResumo = true;

    // The budget total is the sum of the line totals as shown, each already rounded to the
    // display currency's decimals, added exactly as whole cents.
    PrecoVenda = MotorPrecos::DeCentimos(total);
    totalCusto /= DivisorMoeda;
    Label1->setText(Texto::Moeda(PrecoVenda) + SimboloMoeda);
    // The total grows with what is typed: its label takes the figure's width as it changes, not
    // only when the window is laid out again.
    Label1->adjustSize();

    const int percentagem = numeroartigos < 1 ? 0 : int(qint64(numeroartigoscompreco) * 100 / numeroartigos);
    // The tip lays itself out again whenever it is given a title or a text: a commit that
    // leaves them as they were gives it neither.
    const QString tituloDica = Linguagens2::Traduz(359) + QStringLiteral(":");
    if (DicaTotais.Title() != tituloDica)
        DicaTotais.setTitle(tituloDica);
    const QString textoDica = QStringList{QString::number(percentagem) + QStringLiteral(" % "),
                                      QString::number(numeroartigoscompreco) + QLatin1Char('/') + QString::number(numeroartigos),
                                      Linguagens2::Traduz(360) + QStringLiteral(": ")
                                          + QString::number(numeroartigoscompreco - comPrecoDirecto),
                                      Linguagens2::Traduz(123) + QStringLiteral(": ") + QString::number(comPrecoDirecto)}
                              .join(QStringLiteral("\r\n"));
    if (DicaTotais.TipText() != textoDica)
        DicaTotais.setTipText(textoDica);
    QPalette paleta = Label1->palette();
    paleta.setColor(QPalette::WindowText, todosComPreco ? QColor(0, 0, 255) : QColor(0, 0, 0));
    Label1->setPalette(paleta);

    if (totalNegativo < 0) {
        Label3->setText(QStringLiteral("(+") + FuncoesPublicas::FormataNumero(MotorPrecos::DeCentimos(total - totalNegativo), 2)
                        + SimboloMoeda + QStringLiteral("  ")
                        + FuncoesPublicas::FormataNumero(MotorPrecos::DeCentimos(totalNegativo), 2) + SimboloMoeda
                        + QStringLiteral(")"));
        Label3->adjustSize();
        ui::twips::setLeft(*Label3, ui::twips::left(*Label2) - ui::twips::width(*Label3));
        Label3->show();
    } else {
        Label3->hide();
    }

    if (total == 0 || totalCusto == 0) {
        Texto_StatusPicS2.clear();
    } else if (vista == 2) {
        const double razao = PrecoVenda / totalCusto;
        Texto_StatusPicS2 = Linguagens2::Traduz(237) + QStringLiteral(": ") + FuncoesPublicas::FormataNumero(razao, 3)
                            + QStringLiteral(" (") + FuncoesPublicas::FormataNumero((razao - 1) * 100, 1)
                            + QStringLiteral("%)") + QString(8, QLatin1Char(' ')) + Linguagens2::Traduz(3047)
                            + QStringLiteral(": ") + Texto::Moeda(totalCusto) + SimboloMoeda;
    } else {
        Texto_StatusPicS2 = QString::number(numeroartigos) + QLatin1Char(' ') + Linguagens2::Traduz(333).toLower();
        const int falta = numeroartigos - numeroartigoscompreco;
        if (falta > 0)
            Texto_StatusPicS2 += QStringLiteral(" (") + QString::number(falta) + QLatin1Char(' ')
                                 + Linguagens2::Traduz(falta == 1 ? 361 : 362) + QStringLiteral(")");
        else
            Texto_StatusPicS2 += QStringLiteral(" (") + Linguagens2::Traduz(363) + QStringLiteral(")");
    }
    TotaisCalculados(PrecoVenda, totalCusto);
}

void frmArtigos::TotaisCalculados(double, double) {}

void frmArtigos::AtualizaPrecoArtigo(int numerolinha, double, int frmCheck1, const QString &frmObsText,
                                     const QString &frmesteutilizador)
{
    LinhaArtigo *l = linhaArtigoEditavel(numerolinha);
    if (!l || gravacaoBloqueado())
        return;
    GravacaoCarga carga;
    const qint64 id = l->id;
    try {
        // The price comes from the stored composition, exactly as the next load will show it.
        MotorPrecos motor(DbOrcamento, ConjuntoLista(), MotorPrecos::Leitura::APedido);
        l->custo = motor.CustoArtigo(id, l->precoDirecto);
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return;
    }
    MostraPrecos(numerolinha, *l);
    if (l->precoDirectoValor() > 0 && CorPrecosDirectos)
        PintaPrecoDirecto(numerolinha, *l, true);

    Revisao = frmCheck1;
    Observacoes = frmObsText;
    ultimoutilizador = frmesteutilizador.isEmpty() ? QStringLiteral(" ") : frmesteutilizador;
    if (Observacoes.isEmpty())
        Observacoes = QStringLiteral(" ");
    if (MSFG->Col() == ColPrecoDirecto)
        gravacaoPinta(*MSFG, MSFG->Row(), ColPrecoDirecto, MSFG->Row(), ColPrecoDirecto,
                      [](FlexCellStyle &s) { s.backColor = RGB(240, 240, 100); });
    if (ActualizacaoAutomatica) {
        Actualizar();
        // The reload may have moved the article: it is found again by its ID.
        numerolinha = 0;
        for (int r = 1; r < MSFG->Rows(); ++r)
            if (MSFG->RowData(r) == id)
                numerolinha = r;
        l = linhaArtigoEditavel(numerolinha);
        if (!l)
            return;
    }
    CalculaLinha(numerolinha);
    CalculaTotais();

    // The marks and stamps of this article, in one write.
    bool marcasMudaram = false;
    QString verificado;
    try {
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(m_tabela));
        db::Recordset registo = DbOrcamento.openRecordset(sql, {id});
        if (registo.eof())
            throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The article is gone."));
        auto campo = [&](const char *nome) {
            const int i = registo.fieldIndex(QLatin1String(nome));
            return i >= 0 ? registo.value(i) : db::Value();
        };
        const bool temCarimbos = registo.fieldIndex(QStringLiteral("ultimoutilizador")) >= 0
                                 && registo.fieldIndex(QStringLiteral("verificadopor")) >= 0;
        const QString obsAntes = campo("Observacoes").isNull() ? QStringLiteral(" ") : campo("Observacoes").toText();
        const qint64 revAntes = campo("Revisao").toLong();
        const QString carimboAntes = campo("ultimoutilizador").isNull() ? QStringLiteral(" ") : campo("ultimoutilizador").toText();
        verificado = campo("verificadopor").toText();
        marcasMudaram = obsAntes != Observacoes || revAntes != Revisao || campo("Observacoes").isNull() || campo("Revisao").isNull();

        db::Transaction t(DbOrcamento);
        registo.edit();
        if (ArtigoRevisto && temCarimbos) {
            registo.setValue(QStringLiteral("verificadopor"), ultimoutilizador);
            verificado = ultimoutilizador;
        }
        registo.setValue(QStringLiteral("Observacoes"), Observacoes);
        registo.setValue(QStringLiteral("Revisao"), Revisao);
        const bool carimba = PrecoArtigoAlterado && temCarimbos
                             && (obsAntes != Observacoes || revAntes != Revisao || carimboAntes != ultimoutilizador);
        if (carimba) {
            // A changed price is no longer verified.
            registo.setValue(QStringLiteral("ultimoutilizador"), ultimoutilizador);
            registo.setValue(QStringLiteral("verificadopor"), QString());
            verificado.clear();
        }
        registo.update(db::Replacement::batch("an article's notes and revision from its sheet"));
        t.commit();

        ui::FlexGridModel &m = MSFG->model();
        if (ArtigoRevisto && temCarimbos) {
            m.setText(numerolinha, ColVerificadoPor, ultimoutilizador);
            gravacaoPinta(*MSFG, numerolinha, ColVerificadoPor, numerolinha, ColVerificadoPor,
                          [](FlexCellStyle &s) { s.backColor = RGB(0, 255, 0); });
        }
        if (carimba) {
            m.setText(numerolinha, ColUltimoUtilizador, ultimoutilizador);
            m.setText(numerolinha, ColVerificadoPor, QString());
            if (ultimoutilizador.contains(QLatin1Char(' '))) {
                const bool meu = ultimoutilizador.contains(UtilizadorActual, Qt::CaseInsensitive);
                gravacaoPinta(*MSFG, numerolinha, ColUltimoUtilizador, numerolinha, ColUltimoUtilizador,
                              [meu](FlexCellStyle &s) { s.backColor = meu ? RGB(0, 255, 0) : RGB(255, 255, 0); });
                gravacaoPinta(*MSFG, numerolinha, ColVerificadoPor, numerolinha, ColVerificadoPor,
                              [](FlexCellStyle &s) { s.backColor = RGB(255, 255, 255); });
            }
        }
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return;
    }

    // The observation cell and the review marks, drawn as the row fill draws them.
    ui::FlexGridModel &m = MSFG->model();
    bool comMedicoes = false;
    try {
        // Measurement lines belong to the budget's articles, never to a proposal's lines.
        comMedicoes = !m_tracos.proposta && DbOrcamento.hasTable(QStringLiteral("Medicoes"))
                      && DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicoes WHERE Artigo = ?"), {id}).toLong() > 0;
    } catch (const std::exception &) {
    }
    l->comMedicoes = comMedicoes;
    m.setText(numerolinha, ColObservacoes, Observacoes.trimmed().isEmpty() ? QString() : Observacoes);
    if (marcasMudaram)
        m.setText(numerolinha, ColRevisao, Revisao > 0 ? QStringLiteral("1") : QStringLiteral("0"));
    // The stamps keep the colours given above.
    PintaLinha(numerolinha, l, ColOrdem, ColObservacoes);
    // Notes just changed in the editor: on a proposal's line the reviewer's "!" among their first
    // two characters is what shows, over a "<" beside it.
    if (m_tracos.proposta && marcasMudaram && Observacoes.left(2).contains(QLatin1Char('!')))
        gravacaoPinta(*MSFG, numerolinha, ColOrdem, numerolinha, ColNomeTipoPrecoDirecto,
                      [](FlexCellStyle &s) { s.backColor = RGB(0, 255, 0); });
    if (l->precoDirectoValor() > 0 && CorPrecosDirectos)
        PintaPrecoDirecto(numerolinha, *l, true);
    // A margin just taken back stands out in the margins view.
    if (vista == 2)
        gravacaoPinta(*MSFG, numerolinha, ColMargem, numerolinha, ColMargem, [](FlexCellStyle &s) { s.backColor = RGB(220, 130, 40); });
    MSFG->viewport()->update();
}

std::vector<std::pair<QString, db::Value>> frmArtigos::CamposPlaneamento(int linha) const
{
    auto texto = [&](int coluna) {
        const QString t = MSFG->TextMatrix(linha, coluna);
        return db::Value(t.isEmpty() ? QStringLiteral(" ") : t);
    };
    auto numero = [&](int coluna) { return db::Value(Texto::Numero(MSFG->TextMatrix(linha, coluna)).value_or(0)); };
    std::vector<std::pair<QString, db::Value>> campos = {
        {QStringLiteral("PlanoNome"), texto(ColPlanoNome)},
        {QStringLiteral("PlanoDuração"), numero(ColPlanoDuracao)},
    };
    // The start: the date the cell shows, or the zero date when it shows none.
    const QString inicio = MSFG->TextMatrix(linha, ColPlanoDataInicio).trimmed();
    QDate data = inicio.isEmpty() ? QDate(1899, 12, 30) : FuncoesPublicas::regionalSettings().toDate(inicio, QLocale::ShortFormat);
    if (!data.isValid())
        data = QDate::fromString(inicio, Qt::ISODate);
    if (data.isValid())
        campos.emplace_back(QStringLiteral("PlanoDataInicio"), data);
    campos.emplace_back(QStringLiteral("PlanoPredecessores"), texto(ColPlanoPredecessores));
    campos.emplace_back(QStringLiteral("PlanoID"), db::Value(qint64(numero(ColPlanoId).toDouble())));
    campos.emplace_back(QStringLiteral("PlanoUniqueID"), db::Value(qint64(numero(ColPlanoUniqueId).toDouble())));
    campos.emplace_back(QStringLiteral("PlanoSucessores"), texto(ColPlanoSucessores));
    campos.emplace_back(QStringLiteral("PlanoSub"), db::Value(qint64(numero(ColPlanoSub).toDouble())));
    campos.emplace_back(QStringLiteral("PlanoIdArt"), db::Value(qint64(numero(ColPlanoIdArt).toDouble())));
    return campos;
}

void frmArtigos::GravaPlaneamentoArtigo(int linha)
{
    const LinhaArtigo *l = linhaArtigo(linha);
    if (!l || gravacaoBloqueado())
        return;
    std::vector<std::pair<QString, db::Value>> campos = CamposPlaneamento(linha);
    try {
        db::Recordset registo = DbOrcamento.openRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(m_tabela)), {l->id});
        if (registo.eof())
            return;
        // The resources of the task are never written from the grid; an empty one becomes a blank.
        const int recursos = registo.fieldIndex(QStringLiteral("PlanoRecursos"));
        if (recursos >= 0 && registo.value(recursos).toText().isEmpty())
            campos.emplace_back(QStringLiteral("PlanoRecursos"), QStringLiteral(" "));
        registo.edit();
        for (const auto &[campo, valor] : campos)
            if (registo.fieldIndex(campo) >= 0)
                registo.setValue(campo, valor);
        registo.update(db::Replacement::batch("an article's planning cells typed in the list"));
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
    }
}

void frmArtigos::Actualizar()
{
    const int linha = MSFG->Row();
    const int topo = MSFG->TopRow();
    const int coluna = MSFG->Col();
    const int categoria = Combo1->currentIndex();
    Combo1->setEnabled(false);
    try {
        CarregaArtigos();
        AjustaAlturasDescricoes();
    } catch (const std::exception &e) {
        qWarning() << "frmArtigos: the refresh failed:" << e.what();
    }
    if (MSFG->Rows() > 1) {
        MSFG->setTopRow(topo);
        MSFG->setRow(std::clamp(linha, 1, MSFG->Rows() - 1));
        MSFG->setCol(std::clamp(coluna, 0, MSFG->Cols() - 1));
    }
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    if (Combo1->currentIndex() != categoria && categoria < Combo1->count())
        Combo1->setCurrentIndex(categoria);
    Combo1->setEnabled(true);
    TXT->hide();
}
