/*
 * Reads, extends and saves the lines of two similar tables, with Fonte choosing the table and, for
 * a map, its rows. The budget's lines are sorted by ordem and then ID, and an insertion renumbers
 * ordem to make room; a map's lines are sorted by ID alone, so new ones are added at the end.
 * Coloca works on texts in memory and only says where a request's lines belong, leaving the
 * insertion to its caller. LeBloco and LarguraBloco take apart a copied block of cells.
 */
#include "suppliers/data/RegistoConsultas.h"

#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>

#include <algorithm>

namespace RegistoConsultas {

namespace {

// Indexed by the values of Coluna, so both must keep the same order: kCampos[colPedido], with
// index 3, is "datapedido".
const char *const kCampos[] = {"ID", "especialidade", "fornecedor", "datapedido", "datarecebido", "observacoes", "ordem", "utilizador"};

QString campo(db::Database &base, const Fonte &fonte, int coluna)
{
    return base.quotedField(fonte.tabela(), QString::fromLatin1(kCampos[coluna]));
}

// A blank line of the register: "" in its texts, the map's ID as its specialty in a map's one.
void insereBranca(db::Database &base, const Fonte &fonte, const db::Value &ordem)
{
    const QString t = base.quotedTable(fonte.tabela());
    const QString textos = QStringLiteral("%1, %2, %3, %4").arg(campo(base, fonte, colFornecedor), campo(base, fonte, colPedido),
                                                                campo(base, fonte, colRecebido), campo(base, fonte, colObs));
    // No ordem is written for a map's line, and the value passed in is ignored, because Carrega
    // sorts these lines by ID.
    if (fonte.mapa) {
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, '', '', '', '')").arg(t, campo(base, fonte, colEspecialidade), textos),
                     {*fonte.mapa});
        return;
    }
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES ('', '', '', '', '', ?)")
                     .arg(t, campo(base, fonte, colEspecialidade), textos, campo(base, fonte, colOrdem)),
                 {ordem});
}

} // namespace

QString Fonte::tabela() const
{
    return mapa ? QStringLiteral("ControleConsultasObra") : QStringLiteral("ControleConsultas");
}

QString Linha::texto(int coluna) const
{
    switch (coluna) {
    case colId: return QString::number(id);
    case colEspecialidade: return especialidade;
    case colFornecedor: return fornecedor;
    case colPedido: return pedido;
    case colRecebido: return recebido;
    case colObs: return observacoes;
    case colOrdem: return QString::number(ordem);
    case colUtilizador: return utilizador;
    default: return {};
    }
}

// The ID and the order number cannot be changed this way: they fall to the default and are
// ignored, as an unknown column is.
void Linha::defineTexto(int coluna, const QString &texto)
{
    switch (coluna) {
    case colEspecialidade: especialidade = texto; break;
    case colFornecedor: fornecedor = texto; break;
    case colPedido: pedido = texto; break;
    case colRecebido: recebido = texto; break;
    case colObs: observacoes = texto; break;
    case colUtilizador: utilizador = texto; break;
    default: break;
    }
}

std::vector<Linha> Carrega(db::Database &base, const Fonte &fonte)
{
    const QString t = base.quotedTable(fonte.tabela());
    // SELECT * returns whatever fields the table has, so the user stamp is read only where its
    // field exists and stays empty elsewhere.
    const bool temUtilizador = base.hasField(fonte.tabela(), QStringLiteral("utilizador"));
    db::Recordset rs = fonte.mapa
                           ? base.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                                                    .arg(t, campo(base, fonte, colEspecialidade), campo(base, fonte, colId)),
                                                {*fonte.mapa})
                           : base.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY %2, %3")
                                                    .arg(t, campo(base, fonte, colOrdem), campo(base, fonte, colId)));
    std::vector<Linha> linhas;
    for (; !rs.eof(); rs.moveNext()) {
        Linha l;
        l.id = rs.value(QStringLiteral("ID")).toLong();
        l.especialidade = rs.value(QStringLiteral("especialidade")).toText();
        l.fornecedor = rs.value(QStringLiteral("fornecedor")).toText();
        l.pedido = rs.value(QStringLiteral("datapedido")).toText();
        l.recebido = rs.value(QStringLiteral("datarecebido")).toText();
        l.observacoes = rs.value(QStringLiteral("observacoes")).toText();
        if (!fonte.mapa)
            l.ordem = rs.value(QStringLiteral("ordem")).toLong();
        if (temUtilizador)
            l.utilizador = rs.value(QStringLiteral("utilizador")).toText();
        linhas.push_back(l);
    }
    return linhas;
}

void InsereLinhas(db::Database &base, const Fonte &fonte, const Linha *antes, int n)
{
    if (n <= 0)
        return;
    if (fonte.mapa || !antes) {
        AcrescentaLinhas(base, fonte, n);
        return;
    }
    // The shift and the inserts belong to one transaction, so that the numbers are not moved
    // without the new lines filling the gap.
    db::Transaction t(base);
    const QString ordem = campo(base, fonte, colOrdem);
    // Ties in ordem are settled by ID, as Carrega sorts them. With n = 2 before a line of ordem 5
    // and ID 9, that line moves to 7, a line of ordem 5 and ID 4 stays, and the new lines take 5
    // and 6. The shift must come before the inserts, or it would move the new lines as well.
    base.execute(db::Replacement::batch("lines below inserted ones move down"), QStringLiteral("UPDATE %1 SET %2 = %2 + ? WHERE %2 > ? OR (%2 = ? AND %3 >= ?)")
                     .arg(base.quotedTable(fonte.tabela()), ordem, campo(base, fonte, colId)),
                 {n, antes->ordem, antes->ordem, antes->id});
    for (int k = 0; k < n; ++k)
        insereBranca(base, fonte, antes->ordem + k);
    t.commit();
}

void AcrescentaLinhas(db::Database &base, const Fonte &fonte, int n)
{
    if (n <= 0)
        return;
    db::Transaction t(base);
    qint64 ultima = 0;
    // The highest number is needed only for the budget's register: after 7, two new lines take 8
    // and 9.
    if (!fonte.mapa)
        ultima = base.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(campo(base, fonte, colOrdem), base.quotedTable(fonte.tabela())))
                     .toLong();
    for (int k = 1; k <= n; ++k)
        insereBranca(base, fonte, ultima + k);
    t.commit();
}

QString NomeCampo(int coluna)
{
    return QString::fromLatin1(kCampos[coluna]);
}

Linha Grava(db::Database &base, const Fonte &fonte, const Linha &antes, const Linha &depois, const QString &utilizador,
            db::SaveResult &resultado)
{
    resultado = {};
    Linha gravada = depois;
    // The ID and the order number come from antes, whatever depois carries.
    gravada.id = antes.id;
    gravada.ordem = antes.ordem;
    // A map's register keeps its lines in the map: their specialty is never written.
    const int primeira = fonte.mapa ? colFornecedor : colEspecialidade;
    std::vector<std::pair<QString, db::Value>> mostrados;
    // Each editable column goes in with the text antes shows; only those that differ are set in
    // the next loop.
    for (int c = primeira; c <= colObs; ++c)
        mostrados.emplace_back(QString::fromLatin1(kCampos[c]), antes.texto(c));
    db::LoadedRecord r = db::LoadedRecord::fromShown(fonte.tabela(), QString::fromLatin1(kCampos[colId]), antes.id, mostrados);
    for (int c = primeira; c <= colObs; ++c)
        if (antes.texto(c) != depois.texto(c))
            r.set(QString::fromLatin1(kCampos[c]), depois.texto(c));
    // Emptying the user cell counts as a change by itself: a line stamped "A" whose cell is
    // cleared gets utilizador as its stamp even when no other column differs.
    const bool apagouUtilizador = !antes.utilizador.trimmed().isEmpty() && depois.utilizador.trimmed().isEmpty();
    // The stamp is the program's, not the user's: it is written, never compared.
    if (depois.utilizador.trimmed().isEmpty() && (r.hasChanges() || apagouUtilizador)) {
        r.set(QString::fromLatin1(kCampos[colUtilizador]), utilizador);
        gravada.utilizador = utilizador;
    } else {
        // Text typed into the user column is not stored; the line keeps the stamp it had.
        gravada.utilizador = antes.utilizador;
    }
    // With nothing to write the table is not touched, and resultado stays at the default set on
    // entry.
    if (!r.hasChanges())
        return antes;
    resultado = r.save(base);
    return resultado.saved() ? gravada : antes;
}

// Lines are counted from 1 while the lists count from 0, hence the - 1 in the two helpers. The
// scan leaves p at the block's last supplier, at its label line when it has none, or at the line
// where another label ends the block.
Colocacao Coloca(const QStringList &especialidades, const QStringList &fornecedores, const QString &especialidade, int n)
{
    // When the lists differ in length, only the lines that both have are looked at.
    const int ultima = int(std::min(especialidades.size(), fornecedores.size()));
    const auto rotulo = [&](int linha) { return especialidades.at(linha - 1); };
    const auto temFornecedor = [&](int linha) { return !fornecedores.at(linha - 1).trimmed().isEmpty(); };
    bool encontrado = false;
    bool inserir = false;
    int p = 0;
    int fimBloco = 0; // the block's last supplier, or its label line
    for (int i = 1; i <= ultima; ++i) {
        if (rotulo(i) != especialidade)
            continue;
        encontrado = true;
        p = i;
        fimBloco = i;
        for (int j = i; j <= ultima; ++j) {
            // Blank labels and repeats of the same specialty belong to the block; only a different
            // label ends it.
            if (!rotulo(j).trimmed().isEmpty() && rotulo(j) != especialidade) {
                p = j;
                inserir = true;
                break;
            }
            if (temFornecedor(j))
                p = fimBloco = j;
        }
    }
    Colocacao c;
    if (!encontrado) {
        for (int i = 1; i <= ultima; ++i)
            if (temFornecedor(i))
                p = i;
        p = p == 0 ? 1 : p + 2;
        c.primeira = p;
        c.rotulo = true;
        return c;
    }
    if (inserir) {
        // Before the block's closing line, so that it stays last in the block; straight after
        // the last supplier when the next block follows with no closing line between.
        c.inserirAntes = p - 1 > fimBloco ? p - 1 : p;
        c.quantas = n;
        c.primeira = c.inserirAntes;
        return c;
    }
    // No other block follows, so the lines go on below the last supplier and no room has to be
    // made.
    c.primeira = p + 1;
    return c;
}

std::vector<QStringList> LeBloco(const QString &texto)
{
    std::vector<QStringList> bloco;
    if (texto.isEmpty())
        return bloco;
    // CR LF stands first among the alternatives so that it counts as one break and not as two.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebra);
    // Just one empty end is dropped: "a" with one line break gives one line, and "a" with two
    // gives "a" and an empty line.
    if (linhas.size() > 1 && linhas.last().isEmpty())
        linhas.removeLast();
    for (const QString &l : linhas)
        bloco.push_back(l.split(QLatin1Char('\t')));
    return bloco;
}

int LarguraBloco(const std::vector<QStringList> &bloco)
{
    int largura = 0;
    // Lines may have different numbers of cells, and a block without lines is 0 wide.
    for (const QStringList &l : bloco)
        largura = std::max(largura, int(l.size()));
    return largura;
}

} // namespace RegistoConsultas
