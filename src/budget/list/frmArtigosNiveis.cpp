// Chapter levels of the unit-price list: the selected rows one level deeper or higher, with the
// heading flags of their neighbours kept right; in the planning view the same commands mark and
// unmark the rows as sub-tasks of the plan. Every change is worked out first and written in one
// transaction, so the file never keeps half of a level change. A step is relative: it is taken
// only from the level still stored, so a row whose level another user changed meanwhile refuses
// the whole step.

#include "budget/list/frmArtigos.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>
#include <QHash>

#include <map>

namespace {

constexpr int niveisMaximo = 8;

// What a level change leaves in each row it touches: level, heading flag, plan sub-task mark.
struct NiveisLinha
{
    qint64 id = 0;
    int capituloLido = 0; // the level the list read
    int capitulo = 0;
    bool bold = false;
    int planoSub = -1; // -1 untouched
    bool mudouCapitulo = false;
    bool mudouBold = false;
};

// The rows a change reads and writes, by grid row, taken from the list's numbers on first use.
class frmArtigosNiveisPlano
{
public:
    explicit frmArtigosNiveisPlano(const frmArtigos &janela) : m_janela(janela) {}

    NiveisLinha *linha(int r)
    {
        const auto it = m_linhas.find(r);
        if (it != m_linhas.end())
            return &it->second;
        const frmArtigos::LinhaArtigo *l = m_janela.linhaArtigo(r);
        if (!l)
            return nullptr;
        NiveisLinha n;
        n.id = l->id;
        n.capituloLido = n.capitulo = l->capitulo;
        n.bold = l->bold;
        return &m_linhas.emplace(r, n).first->second;
    }

    // A row above a deeper row is a heading; the last row keeps its own flag.
    void formata(int r, int ultimaLinha)
    {
        NiveisLinha *esta = linha(r);
        if (!esta)
            return;
        if (NiveisLinha *acima = r > 1 ? linha(r - 1) : nullptr)
            marca(*acima, acima->capitulo < esta->capitulo);
        if (r >= ultimaLinha)
            return;
        if (NiveisLinha *abaixo = linha(r + 1))
            marca(*esta, abaixo->capitulo > esta->capitulo);
    }

    std::map<int, NiveisLinha> &linhas() { return m_linhas; }

    // Inside the write: the rows whose stored level is no longer the one the step was taken
    // from, each with the level now stored; a row gone throws NoCurrentRecord.
    std::vector<MensagemGravacao::LinhaAlterada> alteradas(db::Database &orcamento, const QString &tabela) const
    {
        std::vector<MensagemGravacao::LinhaAlterada> v;
        const QString sql = QStringLiteral("SELECT Capitulo FROM %1 WHERE ID = ?").arg(orcamento.quotedTable(tabela));
        for (const auto &[r, l] : m_linhas) {
            db::RowReader rs(orcamento, sql, {l.id});
            if (!rs.next())
                throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The article is gone."));
            if (rs.toLong(0) != l.capituloLido)
                v.push_back({nome(r), QString::number(rs.toLong(0))});
        }
        return v;
    }

private:
    // How the user knows a row: its code, else its number in the list.
    QString nome(int r) const
    {
        QString art = m_janela.MSFG->TextMatrix(r, frmArtigos::ColArt);
        while (art.startsWith(QChar(0x00BB)))
            art.remove(0, 1);
        return art.trimmed().isEmpty() ? QString::number(r) : art.trimmed();
    }

    static void marca(NiveisLinha &l, bool bold)
    {
        if (l.bold != bold) {
            l.bold = bold;
            l.mudouBold = true;
        }
    }

    const frmArtigos &m_janela;
    std::map<int, NiveisLinha> m_linhas;
};

} // namespace

void frmArtigos::AumentaNivel()
{
    MudaNivel(1);
}

void frmArtigos::DiminuiNivel()
{
    MudaNivel(-1);
}

void frmArtigos::MudaNivel(int passo)
{
    if (MSFG->Rows() <= 1)
        return;
    const int r0 = MSFG->Row(), r1 = MSFG->RowSel();
    const bool planeamento = vista == 4;
    frmArtigosNiveisPlano plano(*this);
    const int sentido = r1 < r0 ? -1 : 1;
    for (int i = r0;; i += sentido) {
        if (i <= 1 || i >= MSFG->Rows())
            break;
        NiveisLinha *l = plano.linha(i);
        if (!l)
            break;
        if (planeamento) {
            l->planoSub = passo > 0 ? 1 : 0;
        } else {
            if (passo > 0 ? l->capitulo >= niveisMaximo : l->capitulo <= 0)
                break;
            l->capitulo += passo;
            l->mudouCapitulo = true;
            plano.formata(i, MSFG->Rows() - 1);
        }
        if (i == r1)
            break;
    }
    if (plano.linhas().empty())
        return;

    std::vector<std::pair<qint64, std::vector<std::pair<QString, db::Value>>>> escritas;
    for (const auto &[r, l] : plano.linhas()) {
        std::vector<std::pair<QString, db::Value>> campos;
        if (l.mudouCapitulo)
            campos.emplace_back(QStringLiteral("capitulo"), qint64(l.capitulo));
        if (l.mudouBold)
            campos.emplace_back(QStringLiteral("Bold"), l.bold);
        if (l.planoSub >= 0)
            campos.emplace_back(QStringLiteral("planosub"), qint64(l.planoSub));
        if (!campos.empty())
            escritas.emplace_back(l.id, std::move(campos));
    }
    // The plan marks are set outright; a level step needs the levels it was taken from.
    const auto verifica = [&plano, planeamento, this](db::Database &orcamento) {
        const auto alteradas = plano.alteradas(orcamento, m_tabela);
        if (planeamento || alteradas.empty())
            return QString();
        return MensagemGravacao::TextoLinhasAlteradas(Linguagens2::Traduz(9366), alteradas);
    };
    if (!GravaLinhasArtigos(escritas, verifica))
        return;

    const bool redraw = MSFG->Redraw();
    ACarregarGrelha = true;
    MSFG->setRedraw(false);
    ui::FlexGridModel &m = MSFG->model();
    for (const auto &[r, n] : plano.linhas()) {
        LinhaArtigo *l = linhaArtigoEditavel(r);
        if (!l || l->id != n.id)
            continue;
        if (n.planoSub >= 0) {
            m.setText(r, ColPlanoSub, QString::number(n.planoSub));
            FormataNivelPlaneamento(r);
            continue;
        }
        l->capitulo = n.capitulo;
        l->bold = n.bold;
        QString art = m.text(r, ColArt);
        while (art.startsWith(QChar(0x00BB)))
            art.remove(0, 1);
        m.setText(r, ColArt, QString(std::max(n.capitulo, 0), QChar(0x00BB)) + art);
        m.setText(r, ColCapitulo, QString::number(n.capitulo));
        m.setText(r, ColBold, n.bold ? QStringLiteral("True") : QStringLiteral("False"));
        ActualizaTotaisLinha(r, *l);
        PintaLinha(r, l);
    }
    MSFG->select(r0, planeamento ? ColPlanoNome : ColDescricao, r1, planeamento ? ColPlanoNome : ColDescricao);
    ACarregarGrelha = false;
    MSFG->setRedraw(redraw);
    CalculaTotais();
    DesenhaMoldura();
}

void frmArtigos::FormataNivelCapitulo(int linha)
{
    if (!linhaArtigo(linha))
        return;
    frmArtigosNiveisPlano plano(*this);
    plano.formata(linha, MSFG->Rows() - 1);
    std::vector<std::pair<qint64, std::vector<std::pair<QString, db::Value>>>> escritas;
    for (const auto &[r, l] : plano.linhas())
        if (l.mudouBold)
            escritas.push_back({l.id, {{QStringLiteral("Bold"), l.bold}}});
    if (!escritas.empty() && !GravaLinhasArtigos(escritas))
        return;
    ui::FlexGridModel &m = MSFG->model();
    for (const auto &[r, n] : plano.linhas()) {
        LinhaArtigo *l = linhaArtigoEditavel(r);
        if (!l || l->id != n.id)
            continue;
        l->bold = n.bold;
        QString art = m.text(r, ColArt);
        while (art.startsWith(QChar(0x00BB)))
            art.remove(0, 1);
        m.setText(r, ColArt, QString(std::max(l->capitulo, 0), QChar(0x00BB)) + art);
        m.setText(r, ColBold, n.bold ? QStringLiteral("True") : QStringLiteral("False"));
        ActualizaTotaisLinha(r, *l);
        PintaLinha(r, l);
    }
    MSFG->viewport()->update();
}

void frmArtigos::FormataNivelPlaneamento(int linha)
{
    PintaLinha(linha, ColPlanoNome, ColPlanoSub);
}

bool frmArtigos::GravaLinhasArtigos(
    const std::vector<std::pair<qint64, std::vector<std::pair<QString, db::Value>>>> &linhas,
    const std::function<QString(db::Database &)> &verifica)
{
    if (linhas.empty())
        return true;
    if (RecusaOrcamentoBloqueado()) {
        Actualizar();
        return false;
    }
    QString recusa;
    try {
        db::Transaction t(DbOrcamento);
        // Whether the list's copy is the file as it stands: the transaction keeps other
        // connections from committing until its end, so then the copy stays so after these rows.
        const bool copiaActual = DbOrcamento.changeMark() == m_marcaLida;
        if (verifica)
            recusa = verifica(DbOrcamento);
        const QString tabela = DbOrcamento.quotedTable(m_tabela);
        // Each field is looked up in the schema once, not once a row: a refresh writes thousands.
        QHash<QString, QString> colunas;
        const auto coluna = [&](const QString &campo) {
            auto it = colunas.constFind(campo);
            if (it == colunas.cend())
                it = colunas.insert(campo, DbOrcamento.hasField(m_tabela, campo) ? DbOrcamento.quotedField(m_tabela, campo) : QString());
            return *it;
        };
        for (const auto &[id, campos] : linhas) {
            if (!recusa.isEmpty())
                break;
            QStringList atribuicoes;
            db::Params valores;
            for (const auto &[campo, valor] : campos) {
                const QString nome = coluna(campo);
                if (nome.isEmpty())
                    continue; // a column an older file lacks
                atribuicoes << nome + QStringLiteral(" = ?");
                valores.push_back(valor);
            }
            if (atribuicoes.isEmpty())
                continue;
            valores.push_back(id);
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(tabela, atribuicoes.join(QStringLiteral(", ")));
            if (DbOrcamento.execute(db::Replacement::batch("the rows a command of the article list changes"), sql, valores) != 1)
                throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The article is gone."));
        }
        if (recusa.isEmpty()) {
            t.commit();
            // The rows are the list's own writes: the next commit takes none of them for
            // another user's.
            if (copiaActual)
                m_marcaLida = DbOrcamento.changeMark();
        }
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e); // tells the user and reloads the list
        return false;
    }
    if (recusa.isEmpty())
        return true;
    // Said once the transaction is over, so no lock is held while the user reads it.
    MsgBoxCentrada::MostraMensagem(recusa, MsgBoxCentrada::Aviso);
    if (m_preenchimento)
        m_falhaPreenchimento = true;
    else
        Actualizar();
    return false;
}
