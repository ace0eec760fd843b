/*
 * Walks the rows of a revised price workbook beside an in-memory copy of Artigos and writes the
 * chosen changes back to the database. Executa loads the articles, compares one row with one
 * article per turn, and either asks decide or settles the difference silently. The Aplica methods
 * then change the database first and the vector second, add a log row and call the matching
 * callback. Two cursors, the workbook row and the article position, move on together unless a
 * choice holds one back. Backup, log file and readability check are separate calls that Executa
 * does not make.
 */
#include "budget/exchange/ActualizacaoLista.h"

#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace ActualizacaoLista {

namespace {

// A value the file cannot take: the scan stops there and says why, instead of cutting it.
class ValorRecusado : public std::runtime_error
{
public:
    explicit ValorRecusado(const QString &texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    QString texto() const { return m_texto; }

private:
    QString m_texto;
};

office::Cell actualizacaoTexto(const QString &texto)
{
    office::Cell c;
    if (!texto.isEmpty()) {
        c.kind = office::Cell::Kind::Text;
        c.text = texto;
    }
    return c;
}

office::Cell actualizacaoNumero(double valor)
{
    office::Cell c;
    c.kind = office::Cell::Kind::Number;
    c.number = valor;
    return c;
}

// A stored text field: an empty one holds a single blank, as the list has always written them.
QString actualizacaoCampo(const QString &texto)
{
    // Compara trims the stored side, so this blank equals an empty workbook cell and does not come
    // back as a difference on the next run.
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

// Opens no transaction of its own, because AplicaInserir calls it inside one. The returned ID must
// go into the in-memory article: later updates, deletions and the tie-break on equal Ordem rely on
// it.
qint64 actualizacaoInsere(db::Database &base, const Artigo &a)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Artigos (Ordem, Capitulo, Bold, Margem, Art, Descricao, Unidade, Quantidade) "
                                "VALUES (?, ?, ?, 1, ?, ?, ?, ?)"),
                 {a.ordem, a.capitulo, false, a.art, a.descricao, a.unidade, a.quantidade});
    return base.lastInsertId();
}

} // namespace

QString LinhaLivro::unidade() const
{
    // The result is set against unidadeComparada, where a stored single blank trims to nothing, so
    // a cell with "0" matches an article without a unit.
    return textoC == QLatin1String(" ") || textoC == QLatin1String("0") ? QString() : textoC;
}

office::Sheet LeLivro(const QString &caminho)
{
    office::ReadOptions opcoes;
    opcoes.maxRows = LinhaLimite - 1;
    return office::readFirstSheet(caminho, opcoes);
}

std::optional<std::pair<int, int>> ValorIlegivel(const office::Sheet &folha)
{
    // Goes row by row and from A to D within a row: with bad cells in D3 and A4 the answer is {3,
    // 4}. Columns beyond D do not count.
    for (int linha = 1; linha <= folha.lastRow(); ++linha)
        for (int coluna = 1; coluna <= 4; ++coluna) {
            const office::Cell &c = folha.cell(linha, coluna);
            if (c.isUncomputedFormula() || c.isError())
                return std::pair{linha, coluna};
        }
    return std::nullopt;
}

QString CaminhoRegisto(const QString &caminhoLivro)
{
    const QFileInfo livro(caminhoLivro);
    return livro.absoluteDir().filePath(livro.completeBaseName() + QStringLiteral("-alterações.xlsx"));
}

QString CaminhoCopia(const QString &caminhoOrcamento)
{
    const QFileInfo orcamento(caminhoOrcamento);
    return orcamento.absoluteDir().filePath(orcamento.completeBaseName() + QStringLiteral("-cópia.bvx"));
}

void CriaCopia(const db::Database &orcamento, const QString &destino)
{
    orcamento.backupOver(destino);
}

void GravaRegisto(const std::vector<RegistoAlteracao> &registo, const QString &caminho)
{
    office::WorkbookWriter livro;
    livro.setText(1, 1, QStringLiteral("Alterações Introduzidas na Lista de Preços Unitários"));
    const char *titulos[] = {"Art", "Descrição", "Un", "Q. Inicial", "Q. Final"};
    for (int c = 0; c < 5; ++c)
        livro.setText(3, c + 1, QString::fromUtf8(titulos[c]));
    // Dates and booleans are written by their number and an absent cell writes nothing; any other
    // kind falls back to its text.
    const auto escreve = [&livro](int linha, int coluna, const office::Cell &celula) {
        switch (celula.kind) {
        case office::Cell::Kind::Absent: break;
        case office::Cell::Kind::Number:
        case office::Cell::Kind::Date:
        case office::Cell::Kind::Boolean: livro.setNumber(linha, coluna, celula.number); break;
        default: livro.setText(linha, coluna, celula.text); break;
        }
    };
    int linha = 5;
    for (const RegistoAlteracao &r : registo) {
        escreve(linha, 1, r.a);
        escreve(linha, 2, r.b);
        escreve(linha, 3, r.c);
        escreve(linha, 4, r.d);
        escreve(linha, 5, r.e);
        livro.setText(linha, 6, r.f);
        ++linha;
    }
    livro.save(caminho);
}

// The database and the sheet are held by reference and must outlive this object.
Actualizacao::Actualizacao(db::Database &orcamento, const office::Sheet &folha, const QLocale &local)
    : m_orcamento(orcamento), m_folha(folha), m_local(local)
{
}

LinhaLivro Actualizacao::Linha(int numero) const
{
    LinhaLivro l;
    l.numero = numero;
    l.a = m_folha.cell(numero, 1);
    l.b = m_folha.cell(numero, 2);
    l.c = m_folha.cell(numero, 3);
    l.d = m_folha.cell(numero, 4);
    l.textoA = l.a.asText(m_local);
    l.textoB = l.b.asText(m_local);
    l.textoC = l.c.asText(m_local);
    l.quantidadeD = l.d.asNumber(m_local);
    return l;
}

// The articles in list order, ties in Ordem kept apart by ID, as the grid lists them.
void Actualizacao::LeArtigos()
{
    // Clearing first lets Executa run again on the same object. The ORDER BY must stay in step
    // with AplicaInserir, which shifts articles by the same Ordem and ID order.
    m_artigos.clear();
    db::Recordset rs = m_orcamento.openRecordset(
        QStringLiteral("SELECT ID, Ordem, Capitulo, Art, Descricao, Unidade, Quantidade FROM Artigos ORDER BY Ordem, ID"));
    for (; !rs.eof(); rs.moveNext()) {
        Artigo a;
        a.id = rs.value(0).toLong();
        a.ordem = rs.value(1).toLong();
        a.capitulo = int(rs.value(2).toLong());
        a.art = rs.value(3).toText();
        a.descricao = rs.value(4).toText();
        a.unidade = rs.value(5).toText();
        a.quantidade = rs.value(6).toDouble();
        m_artigos.push_back(std::move(a));
    }
}

// Texts are compared here, exactly and with letter case, not by the file's case-blind collation.
int Actualizacao::Compara(const LinhaLivro &linha, const Artigo &artigo)
{
    // Each differing field adds its own bit: a changed description and quantity give 2 + 8 = 10,
    // and 0 means the row matches.
    int campos = 0;
    if (linha.codigo() != artigo.codigo())
        campos |= CampoCodigo;
    if (linha.descricao() != artigo.descricaoComparada())
        campos |= CampoDescricao;
    if (linha.unidade() != artigo.unidadeComparada())
        campos |= CampoUnidade;
    // No tolerance is applied: 10 against 10.001 is a difference. A row without a quantity
    // compares as 0.
    if (artigo.quantidade - linha.quantidade() != 0)
        campos |= CampoQuantidade;
    return campos;
}

void Actualizacao::VerificaTamanhos(const LinhaLivro &linha, const QString &art, const QString &unidade) const
{
    // The limit itself is allowed: a code of 30 characters passes, one of 31 is refused. Callers
    // run this before touching the database or the vector, so a refusal leaves both as they were.
    if (art.size() > TamanhoArt)
        throw ValorRecusado(Linguagens2::Traduz(5377).arg(QStringLiteral("A")).arg(linha.numero).arg(TamanhoArt));
    if (unidade.size() > TamanhoUnidade)
        throw ValorRecusado(Linguagens2::Traduz(5377).arg(QStringLiteral("C")).arg(linha.numero).arg(TamanhoUnidade));
}

Artigo Actualizacao::ArtigoNovo(const LinhaLivro &linha) const
{
    Artigo a;
    a.art = actualizacaoCampo(linha.textoA);
    a.descricao = actualizacaoCampo(linha.textoB);
    a.unidade = actualizacaoCampo(linha.textoC);
    a.quantidade = linha.quantidade();
    VerificaTamanhos(linha, a.art, a.unidade);
    return a;
}

void Actualizacao::AplicaSubstituir(const LinhaLivro &linha, int posicao, Resultado &r)
{
    Artigo &artigo = m_artigos[std::size_t(posicao - 1)];
    // Works on a copy, so a refused value or a failed UPDATE leaves the list entry unchanged, and
    // the old quantity is still there for the log.
    Artigo novo = artigo;
    novo.art = actualizacaoCampo(linha.textoA);
    novo.descricao = actualizacaoCampo(linha.textoB);
    novo.unidade = actualizacaoCampo(linha.unidade());
    novo.quantidade = linha.quantidade();
    VerificaTamanhos(linha, novo.art, novo.unidade);
    m_orcamento.execute(db::Replacement::batch("an article's texts and quantity from the updated list"), QStringLiteral("UPDATE Artigos SET Art = ?, Descricao = ?, Unidade = ?, Quantidade = ? WHERE ID = ?"),
                        {novo.art, novo.descricao, novo.unidade, novo.quantidade, artigo.id});
    r.registo.push_back({linha.a, linha.b, linha.c, actualizacaoNumero(artigo.quantidade), linha.d,
                         QStringLiteral("artigo alterado")});
    artigo = novo;
    if (substituido)
        substituido(artigo, posicao);
}

void Actualizacao::AplicaInserir(const LinhaLivro &linha, int posicao, Resultado &r)
{
    Artigo novo = ArtigoNovo(linha);
    const Artigo &actual = m_artigos[std::size_t(posicao - 1)];
    // Copied now because actual refers into the vector: the loop below raises its ordem, and the
    // insertion then invalidates the reference.
    novo.ordem = actual.ordem;
    novo.capitulo = actual.capitulo;
    // The shift and the insert share one transaction, so no gap is stored without its new article.
    // With (Ordem, ID) of (5, 10), (5, 12) and (6, 3), inserting before ID 12 moves the last two
    // to 6 and 7 and gives the new article 5.
    db::Transaction t(m_orcamento);
    // The current article and every one after it in list order move one place down: Ordem may
    // repeat, so the list's own order (Ordem, then ID) says which ones.
    m_orcamento.execute(db::Replacement::batch("the articles after an inserted one move down"), QStringLiteral("UPDATE Artigos SET Ordem = Ordem + 1 WHERE Ordem > ? OR (Ordem = ? AND ID >= ?)"),
                        {actual.ordem, actual.ordem, actual.id});
    novo.id = actualizacaoInsere(m_orcamento, novo);
    t.commit();
    // Repeats the shift in memory, after the commit, so that a failed write leaves the vector
    // alone. It compares with novo.ordem, which keeps the old value while actual.ordem changes in
    // the first turn.
    for (std::size_t i = std::size_t(posicao - 1); i < m_artigos.size(); ++i)
        if (m_artigos[i].ordem > novo.ordem || (m_artigos[i].ordem == novo.ordem && m_artigos[i].id >= actual.id))
            ++m_artigos[i].ordem;
    m_artigos.insert(m_artigos.begin() + (posicao - 1), novo);
    r.registo.push_back({actualizacaoTexto(linha.textoA), linha.b, actualizacaoTexto(linha.textoC),
                         actualizacaoNumero(0), actualizacaoNumero(linha.quantidade()), QStringLiteral("novo artigo")});
    if (inserido)
        inserido(m_artigos[std::size_t(posicao - 1)], posicao);
}

void Actualizacao::AplicaAcrescentar(const LinhaLivro &linha, Resultado &r)
{
    Artigo novo = ArtigoNovo(linha);
    if (!m_artigos.empty()) {
        novo.ordem = m_artigos.back().ordem + 1;
        novo.capitulo = m_artigos.back().capitulo;
    } else {
        novo.ordem = 1;
    }
    novo.id = actualizacaoInsere(m_orcamento, novo);
    m_artigos.push_back(novo);
    r.registo.push_back({actualizacaoTexto(linha.textoA), linha.b, actualizacaoTexto(linha.textoC),
                         actualizacaoNumero(0), actualizacaoNumero(linha.quantidade()), QStringLiteral("novo artigo")});
    if (inserido)
        inserido(m_artigos.back(), int(m_artigos.size()));
}

void Actualizacao::AplicaEliminar(int posicao, Resultado &r)
{
    // A copy, not a reference: erase removes the entry, yet the log and the callback still need
    // its values.
    const Artigo artigo = m_artigos[std::size_t(posicao - 1)];
    // The composition lines go with the article through the file's cascading relations.
    m_orcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {artigo.id});
    m_artigos.erase(m_artigos.begin() + (posicao - 1));
    r.registo.push_back({actualizacaoTexto(artigo.art), actualizacaoTexto(artigo.descricao), actualizacaoTexto(artigo.unidade),
                         actualizacaoNumero(artigo.quantidade), actualizacaoNumero(0), QStringLiteral("artigo eliminado")});
    if (eliminado)
        eliminado(artigo, posicao);
}

Resultado Actualizacao::Executa()
{
    Resultado r;
    LeArtigos();
    int linhaLivro = 1, posicao = 1, vazias = 0;
    while (linhaLivro < LinhaLimite) {
        if (progresso)
            progresso(linhaLivro);
        LinhaLivro linha = Linha(linhaLivro);
        if (linha.vazia()) {
            // An empty row moves the workbook cursor alone, so spacing rows do not use up
            // articles. A filled row restarts the count.
            if (++vazias >= VaziasFim)
                break;
            ++linhaLivro;
            continue;
        }
        vazias = 0;
        const bool semArtigos = m_artigos.empty();
        if (!semArtigos)
            posicao = std::clamp(posicao, 1, int(m_artigos.size()));
        const Artigo *artigo = semArtigos ? nullptr : &m_artigos[std::size_t(posicao - 1)];
        // With no article to compare, CampoCodigo serves as a non-zero mark: the row counts as
        // different, but does not switch the silent mode off as a description or unit would.
        const int campos = artigo ? Compara(linha, *artigo) : CampoCodigo;
        if (campos != 0) {
            r.diferencaEncontrada = true;
            // Saved before the mode can change: a differing description or unit is asked about
            // even in silent mode, and the mode then stays off until an answer turns it on again.
            const bool caixa = naoPerguntar;
            if (campos & (CampoDescricao | CampoUnidade))
                naoPerguntar = false;
            int opcao = Substituir;
            if (!naoPerguntar) {
                Diferenca d;
                d.linha = linha;
                d.esgotada = r.esgotada || semArtigos;
                d.artigo = d.esgotada ? nullptr : artigo;
                d.posicao = posicao;
                d.campos = d.esgotada ? 0 : campos;
                const Decisao decisao = decide ? decide(d, caixa) : Decisao{};
                opcao = decisao.opcao;
                if (decisao.naoPerguntar && opcao != Terminar)
                    naoPerguntar = true;
            }
            // Past the last article, the silent mode's Substituir and the choices that need a
            // current article become an append. Otherwise Manter would hold the same row forever,
            // and Eliminar on an empty list would dereference a null article.
            if ((r.esgotada || semArtigos) && opcao != Ignorar && opcao != Terminar)
                opcao = Acrescentar;
            if (opcao == Terminar) {
                r.terminada = true;
                break;
            }
            try {
                switch (opcao) {
                case Substituir: AplicaSubstituir(linha, posicao, r); break;
                case Inserir: AplicaInserir(linha, posicao, r); break;
                case Acrescentar:
                    AplicaAcrescentar(linha, r);
                    // Points the cursor at the appended article, so the advance below finds no
                    // further one and marks the list as exhausted.
                    posicao = int(m_artigos.size());
                    break;
                case Eliminar:
                    if (confirmaEliminar && !confirmaEliminar(*artigo))
                        break;
                    AplicaEliminar(posicao, r);
                    // Both cursors step back so that the advance sets the same row against the
                    // article that moved into the gap: deleting place 3 of 5 gives 2, then 3
                    // again. Deleting the last article leaves the list exhausted.
                    --linhaLivro;
                    --posicao;
                    break;
                case Manter: --linhaLivro; break;
                default: break;
                }
            } catch (const ValorRecusado &e) {
                // A break in a handler leaves the while loop, unlike those in the switch. This
                // handler must precede the std::exception one, which would also catch
                // ValorRecusado. Changes from earlier rows stay stored and logged.
                r.falha = e.texto();
                r.linhaFalha = linhaLivro;
                break;
            } catch (const std::exception &e) {
                qWarning() << "list update: a line could not be applied:" << e.what();
                r.falha = Linguagens2::CausaTraduzida(e);
                r.linhaFalha = linhaLivro;
                break;
            }
        }
        // Advance: the next workbook row against the next article, or against the last one once
        // the list is exhausted.
        ++linhaLivro;
        if (posicao < int(m_artigos.size()))
            ++posicao;
        else
            r.esgotada = true;
    }
    return r;
}

} // namespace ActualizacaoLista
