#include "budget/bc3/ExportacaoBc3.h"
#include "budget/bc3/ImportacaoBc3.h"
#include "budget/bc3/LeitorBc3.h"
#include "budget/FixtureOrcamento.h"
#include "budget/engine/ResumoCapitulos.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/engine/MedicoesArtigo.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/exemplo/OrcamentoExemplo.h"
#include "budget/list/frmArtigos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/ui/FlexGrid.h"
#include "platform/db/Recordset.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace {

// A reader of the exported file of its own, from the record layout alone: a record begins with
// '~', its fields end with '|', subfields with '\'. Each chapter's and the root's total is the
// sum of its breakdown lines, each yield x the child's price rounded to the cent, where a
// chapter child's price is its own such total and an article's its stated price.
struct TotaisLidos
{
    std::map<QString, double> precoDito;    // code without '#' -> the ~C price
    std::map<QString, double> totalLinhas;  // chapter or root -> the sum of its lines
    QString raiz;
};

TotaisLidos leTotais(const QByteArray &bytes)
{
    TotaisLidos t;
    std::map<QString, std::vector<std::pair<QString, double>>> linhas;
    std::map<QString, bool> capitulo;
    const QString texto = QString::fromLatin1(bytes);
    for (const QString &registo : texto.split(QLatin1Char('~'), Qt::SkipEmptyParts)) {
        const QStringList campos = registo.split(QLatin1Char('|'));
        auto codigo = [](QString c) {
            c = c.trimmed();
            while (c.endsWith(QLatin1Char('#')))
                c.chop(1);
            return c;
        };
        if (campos[0] == QLatin1String("C")) {
            const QString escrito = campos[1].section(QLatin1Char('\\'), 0, 0).trimmed();
            t.precoDito[codigo(escrito)] = campos[4].section(QLatin1Char('\\'), 0, 0).toDouble();
            capitulo[codigo(escrito)] = escrito.endsWith(QLatin1Char('#'));
            if (escrito.endsWith(QLatin1String("##")))
                t.raiz = codigo(escrito);
        } else if (campos[0] == QLatin1String("D")) {
            const QStringList s = campos[2].split(QLatin1Char('\\'));
            for (int i = 0; i + 2 < s.size(); i += 3)
                linhas[codigo(campos[1])].push_back({codigo(s[i]), (s[i + 1].isEmpty() ? 1 : s[i + 1].toDouble()) * s[i + 2].toDouble()});
        }
    }
    // Children are summed before their parents: repeat until every chapter is done.
    std::function<double(const QString &)> total = [&](const QString &c) -> double {
        if (!capitulo[c])
            return t.precoDito[c];
        if (t.totalLinhas.count(c))
            return t.totalLinhas[c];
        qint64 centimos = 0;
        for (const auto &[filho, q] : linhas[c])
            centimos += qint64(std::llround(q * total(filho) * 100 + (q * total(filho) >= 0 ? 1e-7 : -1e-7)));
        return t.totalLinhas[c] = double(centimos) / 100;
    };
    for (const auto &[c, e] : capitulo)
        if (e)
            total(c);
    return t;
}

// Another program's reading of the file, from the record layout alone: it recomputes every
// compound price from its breakdown under the decimals the file's ~K declares, as the layout's
// writers price their lines. A yield and a factor are taken to DRC decimals and a simple price to
// DES; each line's amount is yield x price rounded to DC, a percentage line (a '%' in its code)
// yield x the lines before it whose codes begin with what precedes the '%'; a work item's price
// (a concept a chapter holds) is its lines' sum rounded to DUO, another compound's to DEC; a
// chapter's and the root's, the sum of quantity x price each rounded to DI, the quantity being
// the measurement's total where the file gives one.
struct Recalculo
{
    std::map<QString, double> preco; // code without '#' -> its price as recomputed
    QString raiz;
    int drc = 3, dc = 2, duo = 2, di = 2, des = 2, dec = 2;
};

Recalculo recalcula(const QByteArray &bytes)
{
    Recalculo r;
    struct Linha
    {
        QString codigo;
        double rendimento = 1;
    };
    std::map<QString, std::vector<Linha>> decomposicao;
    std::map<QString, double> dito;
    std::map<std::pair<QString, QString>, double> medido;
    std::set<QString> capitulos, obras; // chapters and the root; the work items they hold
    auto codigo = [](QString c) {
        c = c.trimmed();
        while (c.endsWith(QLatin1Char('#')))
            c.chop(1);
        return c;
    };
    auto arredonda = [](double v, int casas) {
        const double escala = std::pow(10.0, casas);
        return std::round(v * escala + (v >= 0 ? 1e-7 : -1e-7)) / escala;
    };
    auto numero = [](const QString &t, double vazio) { return t.trimmed().isEmpty() ? vazio : t.trimmed().toDouble(); };
    for (const QString &registo : QString::fromLatin1(bytes).split(QLatin1Char('~'), Qt::SkipEmptyParts)) {
        const QStringList campos = registo.split(QLatin1Char('|'));
        if (campos[0] == QLatin1String("K") && campos.size() > 3) {
            const QStringList d = campos[3].split(QLatin1Char('\\'));
            int *casas[] = {&r.drc, &r.dc, nullptr, nullptr, nullptr, nullptr, &r.duo, &r.di, &r.des,
                            nullptr, nullptr, nullptr, nullptr, &r.dec};
            for (int i = 0; i < 14 && i < d.size(); ++i)
                if (casas[i] && !d[i].trimmed().isEmpty())
                    *casas[i] = d[i].toInt();
        } else if (campos[0] == QLatin1String("C")) {
            const QString escrito = campos[1].section(QLatin1Char('\\'), 0, 0).trimmed();
            dito[codigo(escrito)] = numero(campos[4].section(QLatin1Char('\\'), 0, 0), 0);
            if (escrito.endsWith(QLatin1Char('#')))
                capitulos.insert(codigo(escrito));
            if (escrito.endsWith(QLatin1String("##")))
                r.raiz = codigo(escrito);
        } else if (campos[0] == QLatin1String("D")) {
            const QStringList s = campos[2].split(QLatin1Char('\\'));
            for (int i = 0; i + 2 < s.size(); i += 3)
                decomposicao[codigo(campos[1])].push_back({codigo(s[i]), numero(s[i + 1], 1) * numero(s[i + 2], 1)});
        } else if (campos[0] == QLatin1String("M") && !campos[3].trimmed().isEmpty()) {
            const QStringList par = campos[1].split(QLatin1Char('\\'));
            medido[{codigo(par.value(0)), codigo(par.value(1))}] = campos[3].toDouble();
        }
    }
    std::function<double(const QString &)> preco = [&](const QString &c) -> double {
        if (const auto feito = r.preco.find(c); feito != r.preco.end())
            return feito->second;
        const auto d = decomposicao.find(c);
        double total = 0;
        if (d == decomposicao.end()) {
            total = arredonda(dito[c], capitulos.count(c) ? r.di : r.des);
        } else if (capitulos.count(c)) {
            for (const Linha &l : d->second) {
                const auto m = medido.find({c, l.codigo});
                total += arredonda((m == medido.end() ? l.rendimento : m->second) * preco(l.codigo), r.di);
            }
            total = arredonda(total, r.di);
        } else {
            std::vector<double> montantes;
            for (const Linha &l : d->second) {
                const double rendimento = arredonda(l.rendimento, r.drc);
                double montante = 0;
                if (const qsizetype p = l.codigo.indexOf(QLatin1Char('%')); p >= 0) {
                    for (std::size_t k = 0; k < montantes.size(); ++k)
                        if (d->second[k].codigo.startsWith(l.codigo.left(p)))
                            montante += montantes[k];
                    montante *= rendimento;
                } else {
                    montante = rendimento * preco(l.codigo);
                }
                montantes.push_back(arredonda(montante, r.dc));
                total += montantes.back();
            }
            total = arredonda(total, obras.count(c) ? r.duo : r.dec);
        }
        return r.preco[c] = total;
    };
    for (const QString &c : capitulos)
        for (const Linha &l : decomposicao[c])
            if (!capitulos.count(l.codigo))
                obras.insert(l.codigo);
    for (const auto &[c, precoDito] : dito)
        preco(c);
    return r;
}

// A reader that works the file out in decimals, as written, with nothing of the program's: a
// figure is a whole number of units of ten to the minus its decimals, a product is exact and only
// the layout's roundings (halves away from zero) cut it. It names every concept whose stated price
// is not what its lines give: a compound's its lines' amounts, each rounded to DC, summed and
// rounded to DUO for a work item, DEC for another; a chapter's and the root's, quantity x price
// each rounded to DI.
struct Decimal
{
    __int128 unidades = 0;
    int casas = 0;

    static Decimal de(const QString &texto)
    {
        Decimal d;
        const QString t = texto.trimmed();
        const bool negativo = t.startsWith(QLatin1Char('-'));
        bool fraccao = false;
        for (const QChar c : QStringView(t).mid(negativo ? 1 : 0)) {
            if (c == QLatin1Char('.')) {
                fraccao = true;
                continue;
            }
            d.unidades = d.unidades * 10 + (c.unicode() - '0');
            d.casas += fraccao;
        }
        if (negativo)
            d.unidades = -d.unidades;
        return d;
    }
    Decimal em(int n) const
    {
        Decimal d = *this;
        for (; d.casas < n; ++d.casas)
            d.unidades *= 10;
        return d;
    }
    Decimal operator*(const Decimal &o) const { return {unidades * o.unidades, casas + o.casas}; }
    Decimal operator+(const Decimal &o) const
    {
        const int n = std::max(casas, o.casas);
        return {em(n).unidades + o.em(n).unidades, n};
    }
    Decimal arredondado(int n) const
    {
        if (casas <= n)
            return *this;
        __int128 passo = 1;
        for (int i = n; i < casas; ++i)
            passo *= 10;
        const __int128 a = unidades < 0 ? -unidades : unidades;
        const __int128 r = (a + passo / 2) / passo;
        return {unidades < 0 ? -r : r, n};
    }
    bool operator==(const Decimal &o) const
    {
        const int n = std::max(casas, o.casas);
        return em(n).unidades == o.em(n).unidades;
    }
    std::string texto() const
    {
        std::string t;
        for (__int128 a = unidades < 0 ? -unidades : unidades; a > 0 || int(t.size()) <= casas; a /= 10) {
            if (int(t.size()) == casas && casas > 0)
                t.insert(t.begin(), '.');
            t.insert(t.begin(), char('0' + int(a % 10)));
        }
        return unidades < 0 ? '-' + t : t;
    }
};

struct LeituraExacta
{
    struct Linha
    {
        QString codigo;
        Decimal factor, rendimento;
    };
    std::map<QString, std::vector<Linha>> decomposicao;
    std::map<QString, Decimal> dito;
    std::map<std::pair<QString, QString>, Decimal> medido;
    std::set<QString> capitulos, obras; // chapters and the root; the work items they hold
    QString raiz;
    int dc = 2, duo = 2, di = 2, dec = 2;

    // What the lines of c give, each component at preco's price for it.
    Decimal dasLinhas(const QString &c, const std::function<Decimal(const QString &)> &preco) const
    {
        const std::vector<Linha> &linhas = decomposicao.at(c);
        Decimal total;
        if (capitulos.count(c)) {
            for (const Linha &l : linhas) {
                const auto m = medido.find({c, l.codigo});
                total = total + ((m == medido.end() ? l.factor * l.rendimento : m->second) * preco(l.codigo)).arredondado(di);
            }
            return total.arredondado(di);
        }
        std::vector<Decimal> montantes;
        for (const Linha &l : linhas) {
            Decimal montante;
            if (const qsizetype p = l.codigo.indexOf(QLatin1Char('%')); p >= 0) {
                for (std::size_t k = 0; k < montantes.size(); ++k)
                    if (linhas[k].codigo.startsWith(l.codigo.left(p)))
                        montante = montante + montantes[k];
                montante = montante * l.factor * l.rendimento;
            } else {
                montante = preco(l.codigo) * l.factor * l.rendimento;
            }
            montantes.push_back(montante.arredondado(dc));
            total = total + montantes.back();
        }
        return total.arredondado(obras.count(c) ? duo : dec);
    }
};

LeituraExacta leExacta(const QByteArray &bytes)
{
    LeituraExacta f;
    auto codigo = [](QString c) {
        c = c.trimmed();
        while (c.endsWith(QLatin1Char('#')))
            c.chop(1);
        return c;
    };
    auto numero = [](const QString &t) { return Decimal::de(t.trimmed().isEmpty() ? QStringLiteral("1") : t); };
    for (const QString &registo : QString::fromUtf8(bytes).split(QLatin1Char('~'), Qt::SkipEmptyParts)) {
        const QStringList campos = registo.split(QLatin1Char('|'));
        if (campos[0] == QLatin1String("K") && campos.size() > 3) {
            const QStringList d = campos[3].split(QLatin1Char('\\'));
            f.dc = d.value(1).toInt();
            f.duo = d.value(6).toInt();
            f.di = d.value(7).toInt();
            f.dec = d.value(13).toInt();
        } else if (campos[0] == QLatin1String("C")) {
            const QString escrito = campos[1].section(QLatin1Char('\\'), 0, 0).trimmed();
            f.dito[codigo(escrito)] = Decimal::de(campos[4].section(QLatin1Char('\\'), 0, 0));
            if (escrito.endsWith(QLatin1Char('#')))
                f.capitulos.insert(codigo(escrito));
            if (escrito.endsWith(QLatin1String("##")))
                f.raiz = codigo(escrito);
        } else if (campos[0] == QLatin1String("D")) {
            const QStringList s = campos[2].split(QLatin1Char('\\'));
            for (int i = 0; i + 2 < s.size(); i += 3)
                f.decomposicao[codigo(campos[1])].push_back({codigo(s[i]), numero(s[i + 1]), numero(s[i + 2])});
        } else if (campos[0] == QLatin1String("M") && !campos[3].trimmed().isEmpty()) {
            const QStringList par = campos[1].split(QLatin1Char('\\'));
            f.medido[{codigo(par.value(0)), codigo(par.value(1))}] = Decimal::de(campos[3]);
        }
    }
    for (const QString &c : f.capitulos)
        for (const LeituraExacta::Linha &l : f.decomposicao[c])
            if (!f.capitulos.count(l.codigo))
                f.obras.insert(l.codigo);
    return f;
}

// Every concept whose stated price is not what its lines give at its components' stated prices.
QStringList diferencasExactas(const QByteArray &bytes)
{
    const LeituraExacta f = leExacta(bytes);
    QStringList diferentes;
    for (const auto &[c, linhas] : f.decomposicao) {
        const Decimal total = f.dasLinhas(c, [&](const QString &k) { return f.dito.at(k); });
        if (!(total == f.dito.at(c)))
            diferentes << QStringLiteral("%1: %2 stated, %3 from its lines")
                              .arg(c, QString::fromStdString(f.dito.at(c).texto()), QString::fromStdString(total.texto()));
    }
    return diferentes;
}

// Every compound concept's price as a reader that takes no stated price but a resource's works it
// out from the file, each from its lines all the way down.
std::map<QString, Decimal> recalculoExacto(const QByteArray &bytes)
{
    const LeituraExacta f = leExacta(bytes);
    std::map<QString, Decimal> feito;
    std::function<Decimal(const QString &)> preco = [&](const QString &c) -> Decimal {
        if (const auto it = feito.find(c); it != feito.end())
            return it->second;
        const Decimal p = f.decomposicao.count(c) ? f.dasLinhas(c, preco) : f.dito.at(c);
        return feito[c] = p;
    };
    for (const auto &[c, linhas] : f.decomposicao)
        preco(c);
    feito[QStringLiteral("##")] = preco(f.raiz);
    return feito;
}

// What a budget is, as the round trip must keep it: its lines in order with their texts,
// quantities, unit sale prices, measurements and composition lines, and its chapter totals.
struct Retrato
{
    struct Linha
    {
        QString art, descricao, unidade;
        bool bold = false;
        double quantidade = 0;
        qint64 precoVenda = 0; // cents
        qint64 total = 0;
        std::vector<std::tuple<QString, double, double, double, double>> medicoes;
        std::multiset<std::pair<QString, double>> composicao; // component name, quantity
        bool operator==(const Linha &) const = default;
    };
    std::vector<Linha> linhas;
    std::vector<qint64> capitulos;
    qint64 total = 0;
};

Retrato retrata(const QString &caminho)
{
    Retrato r;
    db::Database o = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    const ResumoCapitulos resumo = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda);
    MotorPrecos motor(o, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
    for (const ResumoCapitulos::Linha &l : resumo.Linhas()) {
        if (!l.bold && l.art.trimmed().isEmpty() && l.descricao.trimmed().isEmpty() && l.total == 0)
            continue;
        Retrato::Linha linha;
        linha.art = l.art;
        linha.descricao = l.descricao.trimmed();
        linha.bold = l.bold;
        linha.total = l.centimos;
        if (!l.bold) {
            db::Recordset rs = o.openRecordset(QStringLiteral("SELECT Unidade, Quantidade, PrecoDirecto FROM Artigos WHERE ID = ?"), {l.id});
            linha.unidade = rs.value(0).toText().trimmed();
            linha.quantidade = rs.value(1).isNull() ? 0 : rs.value(1).toDouble();
            linha.precoVenda = MotorPrecos::EmCentimos(MotorPrecos::PrecoVenda(motor.CustoArtigo(l.id, rs.value(2)), l.margem));
            for (const MedicoesArtigo::Linha &m : MedicoesArtigo::Le(o, l.id))
                if (!MedicoesArtigo::EmBranco(m))
                    linha.medicoes.emplace_back(m.local, m.np, m.comprimento, m.largura, m.altura);
            for (const MotorPrecos::LinhaActividade &c : motor.LinhasArtigo(l.id))
                linha.composicao.insert({c.nome, std::round(c.quantidade * 1e9) / 1e9});
        }
        r.linhas.push_back(linha);
    }
    for (const ResumoCapitulos::Capitulo &c : resumo.Capitulos())
        r.capitulos.push_back(c.centimos);
    r.total = MotorPrecos::EmCentimos(resumo.PrecoTotal());
    return r;
}

// A budget of 5,000 articles in 100 chapters, with margins, direct prices, activities inside
// activities and measurement sheets, written into the fixture's budget: its resources' prices
// times escala.
void geraOrcamento(FixtureOrcamento &m_fixture, double escala = 1)
{
    using namespace EscritaOrcamento;
    {
        db::Database &o = DbOrcamento;
        db::Transaction t(o);
        const qint64 grupo = m_fixture.grupo;
        std::vector<qint64> recursos, actividades;
        for (int i = 0; i < 40; ++i)
            recursos.push_back(NovoRecurso(o, grupo, i % 5, QStringLiteral("Recurso %1").arg(i), QStringLiteral("u"),
                                           (137.3 + i * 41.77) * escala, QStringLiteral("01-02-2025")));
        for (int i = 0; i < 20; ++i) {
            actividades.push_back(NovaActividade(o, grupo, QStringLiteral("Actividade %1").arg(i), QStringLiteral("m2")));
            RecursoEmActividade(o, actividades.back(), recursos[std::size_t(i)], 1.5 + i * 0.125);
            if (i > 0)
                ActividadeEmActividade(o, actividades.back(), actividades[std::size_t(i - 1)], 0.3);
        }
        qint64 ordem = 1000;
        for (int c = 0; c < 100; ++c) {
            Artigo cap;
            cap.ordem = ++ordem;
            cap.bold = true;
            cap.art = QStringLiteral("G%1").arg(c + 1);
            cap.descricao = QStringLiteral("Capítulo gerado %1").arg(c + 1);
            NovoArtigo(o, cap);
            for (int a = 0; a < 50; ++a) {
                const int n = c * 50 + a;
                Artigo art;
                art.ordem = ++ordem;
                art.capitulo = 1;
                art.art = QStringLiteral("G%1.%2").arg(c + 1).arg(a + 1);
                art.descricao = QStringLiteral("Artigo gerado %1\nsegunda linha ção").arg(n);
                art.unidade = QStringLiteral("m3");
                // A measured article's quantity is what its sheet adds up to (2 x 1.25 x 3 - 0.5),
                // as a reader of the file takes it.
                art.quantidade = n % 10 == 0 ? 7 : 1.25 + (n % 37) * 3.333;
                art.margem = n % 3 == 0 ? 1.0 : 1.0 + (n % 7) * 0.0375;
                if (n % 4 == 0) {
                    art.precoDirecto = (1234.5 + n) * escala;
                    art.tipoPrecoDirecto = m_fixture.categoria;
                }
                const qint64 id = NovoArtigo(o, art);
                if (n % 4 != 1) {
                    RecursoEmArtigo(o, id, recursos[std::size_t(n % 40)], 0.75 + (n % 11) * 0.5);
                    ActividadeEmArtigo(o, id, actividades[std::size_t(n % 20)], 1.1 + (n % 5));
                }
                if (n % 10 == 0) {
                    MedicoesArtigo::Linha l1{0, QStringLiteral("Piso %1").arg(n), 2, 1.25, 3, 0};
                    MedicoesArtigo::Linha l2{0, QStringLiteral("Desconto"), -1, 0.5, 0, 0};
                    MedicoesArtigo::Grava(o, id, {&l1, &l2}, MedicoesArtigo::TodosCampos, {});
                }
            }
        }
        t.commit();
    }
    DbOrcamento.close();
}

// A budget whose resources are priced as a list in euros is, each converted to escudos: 600
// articles in 12 chapters over four levels of activities that share their sub-activities, with
// margins, direct prices and quantities of two decimals; and the articles and quantities where a
// price or a line's amount stands at a half cent once in euros (found among such prices), written
// into the fixture's budget, which stays open.
void geraOrcamentoEscudos(FixtureOrcamento &m_fixture, unsigned semente)
{
    using namespace EscritaOrcamento;
    db::Database &o = DbOrcamento;
    db::Transaction t(o);
    std::mt19937 rng(semente);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const qint64 grupo = m_fixture.grupo;
    std::vector<qint64> recursos;
    for (int i = 0; i < 200; ++i)
        recursos.push_back(NovoRecurso(o, grupo, i % 5, QStringLiteral("Recurso %1").arg(i), QStringLiteral("u"), real(0.2, 400) * EscudosPorEuro,
                                       QStringLiteral("01-03-2025")));
    std::vector<std::vector<qint64>> niveis(4);
    for (int nivel = 0; nivel < 4; ++nivel)
        for (int i = 0; i < 40; ++i) {
            const qint64 a = NovaActividade(o, grupo, QStringLiteral("Actividade %1.%2").arg(nivel + 1).arg(i + 1), QStringLiteral("un"));
            for (int k = 0, n = nivel == 0 ? entre(3, 6) : entre(0, 2); k < n; ++k)
                RecursoEmActividade(o, a, recursos[std::size_t(entre(0, 199))], std::round(real(0.01, 20) * 1000) / 1000);
            if (nivel > 0)
                for (int k = 0, n = entre(2, 3); k < n; ++k)
                    ActividadeEmActividade(o, a, niveis[std::size_t(nivel - 1)][std::size_t(entre(0, 39))], std::round(real(0.1, 5) * 100) / 100);
            niveis[std::size_t(nivel)].push_back(a);
        }
    qint64 ordem = 1000;
    const auto capitulo = [&](int c) {
        Artigo cap;
        cap.ordem = ++ordem;
        cap.bold = true;
        cap.art = QStringLiteral("E%1").arg(c);
        cap.descricao = QStringLiteral("Capítulo %1").arg(c);
        NovoArtigo(o, cap);
    };
    const auto artigo = [&](const QString &art, double quantidade, double margem) {
        Artigo a;
        a.ordem = ++ordem;
        a.capitulo = 1;
        a.art = art;
        a.descricao = art;
        a.unidade = QStringLiteral("m2");
        a.quantidade = quantidade;
        a.margem = margem;
        return a;
    };
    for (int i = 0; i < 600; ++i) {
        if (i % 50 == 0)
            capitulo(i / 50 + 1);
        Artigo a = artigo(QStringLiteral("E%1.%2").arg(i / 50 + 1).arg(i % 50 + 1), std::round(real(1, 500) * 100) / 100, 1.0 + entre(10, 30) / 100.0);
        if (i % 10 == 0) {
            a.precoDirecto = std::round(real(50, 5000) * 100) / 100 * EscudosPorEuro;
            a.tipoPrecoDirecto = m_fixture.categoria;
        }
        const qint64 id = NovoArtigo(o, a);
        for (int k = 0, n = entre(1, 3); k < n; ++k)
            ActividadeEmArtigo(o, id, niveis[std::size_t(entre(0, 3))][std::size_t(entre(0, 39))], std::round(real(0.1, 10) * 100) / 100);
        for (int k = 0, n = entre(0, 2); k < n; ++k)
            RecursoEmArtigo(o, id, recursos[std::size_t(entre(0, 199))], std::round(real(0.1, 10) * 100) / 100);
    }
    // A resource's euro price, an article's yield of it and the price the list shows for it, which
    // stands within a billionth of a half cent in euros.
    struct Meio
    {
        double euros, rendimento;
    };
    capitulo(13);
    const Meio meios[] = {{84.89373006493418, 0.941}, {331.49889819246835, 11.345}, {189.90786426291623, 9.931}, {154.205381063233, 17.543}};
    int n = 0;
    for (const Meio &m : meios) {
        const qint64 r = NovoRecurso(o, grupo, 1, QStringLiteral("Meio %1").arg(++n), QStringLiteral("h"), m.euros * EscudosPorEuro, QStringLiteral("01-03-2025"));
        RecursoEmArtigo(o, NovoArtigo(o, artigo(QStringLiteral("M%1").arg(n), 1, 1)), r, m.rendimento);
    }
    // A quantity whose amount at a price of one euro stands just below half a cent, but whose
    // nine decimals would bring it to the half.
    const qint64 euro = NovoRecurso(o, grupo, 1, QStringLiteral("Um euro"), QStringLiteral("u"), EscudosPorEuro, QStringLiteral("01-03-2025"));
    RecursoEmArtigo(o, NovoArtigo(o, artigo(QStringLiteral("Q1"), 0.0049999999996, 1)), euro, 1);
    t.commit();
}

// The figures the budget's list shows, read from its cells: each article's unit price and line
// total by its code, and the budget's total; each chapter's total as its summary shows it.
struct FigurasMostradas
{
    std::map<QString, QString> preco, total, capitulo;
    QString raiz;
};

FigurasMostradas figurasMostradas()
{
    FigurasMostradas f;
    frmArtigos w;
    const ui::FlexGrid &g = *w.MSFG;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString art = g.TextMatrix(r, frmArtigos::ColArt).trimmed().remove(QChar(0x00bb));
        if (art.isEmpty() || g.TextMatrix(r, frmArtigos::ColPrecoUnitario).isEmpty())
            continue;
        f.preco[art] = g.TextMatrix(r, frmArtigos::ColPrecoUnitario);
        f.total[art] = g.TextMatrix(r, frmArtigos::ColTotal);
    }
    f.raiz = FuncoesPublicas::FormataNumero(w.PrecoVenda, 2);
    const ResumoCapitulos resumo = ResumoCapitulos::Le(DbOrcamento, ResumoCapitulos::Preco::Venda);
    for (const ResumoCapitulos::Capitulo &c : resumo.Capitulos())
        f.capitulo[resumo.Linhas()[c.linha].art.trimmed()] = resumo.TextosCapitulo(c).total.trimmed();
    return f;
}

class ExportacaoBc3Test : public ::testing::Test
{
protected:
    FixtureOrcamento m_fixture;

    void SetUp() override { Relogio::DefineAgora(QDateTime(QDate(2026, 12, 30), QTime(10, 0))); }
    void TearDown() override { Relogio::DefineAgora(std::nullopt); }

    // Another program recomputing the file reads the budget's root and every article as the
    // budget has them.
    static void exigeLidoPorOutroPrograma(db::Database &o, const QByteArray &bytes)
    {
        const Recalculo lido = recalcula(bytes);
        const ResumoCapitulos resumo = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda);
        EXPECT_EQ(MotorPrecos::EmCentimos(lido.preco.at(lido.raiz)), MotorPrecos::EmCentimos(resumo.PrecoTotal()));
        MotorPrecos motor(o, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
        for (const ResumoCapitulos::Linha &l : resumo.Linhas()) {
            if (l.bold || l.art.trimmed().isEmpty())
                continue;
            const auto it = lido.preco.find(l.art.trimmed());
            ASSERT_NE(it, lido.preco.end()) << l.art.toStdString();
            const db::Value directo = o.scalar(QStringLiteral("SELECT PrecoDirecto FROM Artigos WHERE ID = ?"), {l.id});
            EXPECT_EQ(MotorPrecos::EmCentimos(it->second),
                      MotorPrecos::EmCentimos(MotorPrecos::PrecoVenda(motor.CustoArtigo(l.id, directo), l.margem)))
                << l.art.toStdString();
        }
    }

    // Exports the budget at caminho, checks the independent reader's totals against the
    // program's, imports the file again and answers the new budget's path.
    QString idaEVolta(const QString &caminho, ExportacaoBc3::Codificacao codificacao)
    {
        ExportacaoBc3::Exportacao e;
        {
            db::Database o = db::Database::open(caminho, db::Database::Mode::ReadOnly);
            e = ExportacaoBc3::Exporta(o, codificacao);
            const ResumoCapitulos resumo = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda);
            exigeLidoPorOutroPrograma(o, e.bytes);
            const TotaisLidos lidos = leTotais(e.bytes);
            EXPECT_DOUBLE_EQ(lidos.totalLinhas.at(lidos.raiz), resumo.PrecoTotal());
            EXPECT_DOUBLE_EQ(lidos.precoDito.at(lidos.raiz), resumo.PrecoTotal());
            for (const ResumoCapitulos::Capitulo &c : resumo.Capitulos()) {
                const QString art = resumo.Linhas()[c.linha].art.trimmed();
                if (!lidos.totalLinhas.count(art)) {
                    ADD_FAILURE() << art.toStdString() << " is not a chapter of the file";
                    continue;
                }
                EXPECT_DOUBLE_EQ(lidos.totalLinhas.at(art), c.total) << art.toStdString();
                EXPECT_DOUBLE_EQ(lidos.precoDito.at(art), c.total) << art.toStdString();
            }
        }
        const QString ficheiro = m_fixture.pasta(QStringLiteral("Ida.bc3"));
        EXPECT_EQ(ExportacaoBc3::GravaFicheiro(ficheiro, e.bytes), QString());
        const Bc3::Leitura l = Bc3::LeFicheiro(ficheiro);
        EXPECT_TRUE(l.ficheiro) << l.erro.toStdString();
        const QString volta = m_fixture.pasta(QStringLiteral("Volta.bvx"));
        QFile::remove(volta);
        if (l.ficheiro) {
            const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaOrcamento(
                *l.ficheiro, volta, m_fixture.caminhoBaseDados(), [](const std::vector<ImportacaoBc3::Diferenca> &) { return false; });
            EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
            EXPECT_TRUE(r.diferencas.empty()) << ImportacaoBc3::TextoDiferencas(r.diferencas, 2).toStdString();
        }
        return volta;
    }

    // The composition lines the file adds (a margin, a direct price by its category's name, a
    // rounding adjustment) are not the budget's own.
    static void semLinhasAcrescentadas(Retrato &r, const QString &original)
    {
        QStringList acrescentadas{Linguagens2::Traduz(13431), Linguagens2::Traduz(18610)};
        db::Database o = db::Database::open(original, db::Database::Mode::ReadOnly);
        for (db::Recordset rs = o.openRecordset(QStringLiteral("SELECT Nome FROM PrecosDirectos")); !rs.eof(); rs.moveNext())
            acrescentadas << rs.value(0).toText();
        for (Retrato::Linha &l : r.linhas)
            std::erase_if(l.composicao, [&](const auto &c) { return acrescentadas.contains(c.first); });
    }

    void exigeIgual(const QString &original, const QString &volta)
    {
        const Retrato a = retrata(original);
        Retrato b = retrata(volta);
        semLinhasAcrescentadas(b, original);
        ASSERT_EQ(a.linhas.size(), b.linhas.size());
        for (std::size_t i = 0; i < a.linhas.size(); ++i) {
            const Retrato::Linha &x = a.linhas[i], &y = b.linhas[i];
            EXPECT_EQ(x.art, y.art) << i;
            EXPECT_EQ(x.descricao, y.descricao) << i;
            EXPECT_EQ(x.unidade, y.unidade) << i;
            EXPECT_EQ(x.bold, y.bold) << i;
            EXPECT_DOUBLE_EQ(x.quantidade, y.quantidade) << i;
            EXPECT_EQ(x.precoVenda, y.precoVenda) << x.art.toStdString();
            EXPECT_EQ(x.total, y.total) << x.art.toStdString();
            EXPECT_EQ(x.medicoes, y.medicoes) << x.art.toStdString();
            EXPECT_EQ(x.composicao, y.composicao) << x.art.toStdString();
        }
        EXPECT_EQ(a.capitulos, b.capitulos);
        EXPECT_EQ(a.total, b.total);
    }
};

TEST_F(ExportacaoBc3Test, TheExampleBudgetComesBackTheSameToTheCent)
{
    const QString exemplo = m_fixture.pasta(QStringLiteral("Exemplo.bvx"));
    Exemplo::CriaOrcamentoExemplo(exemplo);
    {
        db::Database o = db::Database::open(exemplo, db::Database::Mode::ReadOnly);
        EXPECT_EQ(MotorPrecos::EmCentimos(ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda).PrecoTotal()),
                  MotorPrecos::EmCentimos(229773.09));
    }
    for (const auto codificacao : {ExportacaoBc3::Codificacao::Ansi, ExportacaoBc3::Codificacao::Utf8})
        exigeIgual(exemplo, idaEVolta(exemplo, codificacao));
}

// A budget of 5,000 articles in 100 chapters, with margins, direct prices, activities inside
// activities and measurement sheets.
TEST_F(ExportacaoBc3Test, AGeneratedLargeBudgetComesBackTheSameToTheCent)
{
    geraOrcamento(m_fixture);
    exigeIgual(m_fixture.caminho(), idaEVolta(m_fixture.caminho(), ExportacaoBc3::Codificacao::Ansi));
}

// An activity's long text, the whole text its name was cut from, goes as its ~T and comes back
// whole, its name cut again at the same length.
TEST_F(ExportacaoBc3Test, AnActivitysLongTextGoesAsItsTextAndComesBackWhole)
{
    QString texto;
    for (int i = 0; texto.size() < 300; ++i)
        texto += QStringLiteral("Betão armado em laje %1, ").arg(i);
    texto = texto.left(300) + QStringLiteral("\nsegunda parte, com cofragem e escoramento até ao fim.");
    const qint64 actividade = EscritaOrcamento::NovaActividade(DbOrcamento, m_fixture.grupo, texto.left(250), QStringLiteral("m3"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Actividades SET TextoLongo = ? WHERE ID = ?"), {texto, actividade});
    EscritaOrcamento::RecursoEmActividade(DbOrcamento, actividade, m_fixture.R1, 2);
    EscritaOrcamento::ActividadeEmArtigo(DbOrcamento, m_fixture.art1, actividade, 1);
    // One renamed since: its old text is no longer what its name was cut from, and stays behind.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Actividades SET TextoLongo = ? WHERE ID = ?"),
                        {QStringLiteral("Um texto antigo de outra atividade, muito mais comprido do que o nome"), m_fixture.A});
    DbOrcamento.close();

    const QString volta = idaEVolta(m_fixture.caminho(), ExportacaoBc3::Codificacao::Utf8);
    db::Database v = db::Database::open(volta, db::Database::Mode::ReadOnly);
    db::Recordset rs = v.openRecordset(QStringLiteral("SELECT Nome, TextoLongo FROM Actividades WHERE Nome LIKE 'Betão%'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toText(), texto.left(250));
    EXPECT_EQ(rs.value(1).toText(), texto);
    // The fixture's own activities, whose names hold their texts, keep none, the renamed one its name.
    EXPECT_EQ(v.scalar(QStringLiteral("SELECT COUNT(*) FROM Actividades WHERE TextoLongo IS NOT NULL")).toLong(), 1);
    EXPECT_EQ(v.scalar(QStringLiteral("SELECT COUNT(*) FROM Actividades WHERE Nome = 'Alvenaria'")).toLong(), 1);
}

TEST_F(ExportacaoBc3Test, WhatTheFormatHasNoPlaceForIsSaidBeforeWriting)
{
    // The fixture's articles carry a margin of 1.25 and art2 a direct price beside its resource.
    const ExportacaoBc3::Exportacao e = ExportacaoBc3::Exporta(DbOrcamento, ExportacaoBc3::Codificacao::Ansi);
    EXPECT_TRUE(e.semLugar.contains(Linguagens2::Traduz(13432).arg(3))) << e.semLugar.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(e.semLugar.contains(Linguagens2::Traduz(13433)));
    EXPECT_TRUE(e.bytes.startsWith("~V|Brevantix|FIEBDC-3/2020\\30122026|"));
    // Codes the file cannot keep as the budget has them are said with the code each takes.
    DbOrcamento.execute(db::Replacement::batch("two articles of one code"), QStringLiteral("UPDATE Artigos SET Art = '1.1' WHERE Art = '1.2'"));
    DbOrcamento.execute(db::Replacement::batch("a code with a percent sign"), QStringLiteral("UPDATE Artigos SET Art = 'a%3' WHERE Art = '1.3'"));
    const ExportacaoBc3::Exportacao renomeados = ExportacaoBc3::Exporta(DbOrcamento, ExportacaoBc3::Codificacao::Ansi);
    const QStringList ditos = renomeados.semLugar.filter(Linguagens2::Traduz(16618).arg(2).section(QLatin1Char('%'), 0, 0));
    ASSERT_EQ(ditos.size(), 1) << renomeados.semLugar.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ditos[0].contains(QStringLiteral("1.1 \u2192 1.1_2"))) << ditos[0].toStdString();
    EXPECT_TRUE(ditos[0].contains(QStringLiteral("a%3 \u2192 L"))) << ditos[0].toStdString();
    // A character ANSI lacks is said for ANSI only, and UTF-8 keeps it.
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaObra, QStringLiteral("Obra \u03a9 | ~ 50%6"));
    const ExportacaoBc3::Exportacao ansi = ExportacaoBc3::Exporta(DbOrcamento, ExportacaoBc3::Codificacao::Ansi);
    EXPECT_TRUE(ansi.semLugar.contains(Linguagens2::Traduz(13435).arg(1))) << ansi.semLugar.join(QLatin1Char('\n')).toStdString();
    const ExportacaoBc3::Exportacao utf8 = ExportacaoBc3::Exporta(DbOrcamento, ExportacaoBc3::Codificacao::Utf8);
    EXPECT_FALSE(utf8.semLugar.contains(Linguagens2::Traduz(13435).arg(1)));
    const Bc3::Leitura l = Bc3::Le(utf8.bytes);
    ASSERT_TRUE(l.ficheiro) << l.erro.toStdString();
    EXPECT_EQ(l.ficheiro->conceitos[std::size_t(l.ficheiro->raiz)].resumo, QStringLiteral("Obra \u03a9 / - 50%6"));
}

// A budget priced from escudos, exported, is read by a reader of the format's own that works
// every price out from the file's lines, in decimals, at the figures the budget's list and summary
// show, to the cent: every article's price and line total, every chapter and the works; and this
// program reads the file back at them.
TEST_F(ExportacaoBc3Test, ABudgetPricedFromEscudosIsReadAtTheFiguresItsListShows)
{
    geraOrcamentoEscudos(m_fixture, 20250301);
    const FigurasMostradas mostradas = figurasMostradas();
    ASSERT_GT(mostradas.preco.size(), 600u);
    const ExportacaoBc3::Exportacao e = ExportacaoBc3::Exporta(DbOrcamento, ExportacaoBc3::Codificacao::Utf8);
    const std::map<QString, Decimal> lidos = recalculoExacto(e.bytes);
    const LeituraExacta f = leExacta(e.bytes);
    const auto texto = [](const Decimal &d) { return FuncoesPublicas::FormataNumero(QString::fromStdString(d.texto()).toDouble(), 2); };
    int diferentes = 0;
    for (const auto &[art, preco] : mostradas.preco) {
        const auto lido = lidos.find(art);
        const QString lidoTexto = lido == lidos.end() ? texto(f.dito.at(art)) : texto(lido->second);
        diferentes += lidoTexto != preco;
        EXPECT_EQ(lidoTexto.toStdString(), preco.toStdString()) << art.toStdString();
    }
    // Each line of a chapter, its quantity as the file gives it at the article's price.
    for (const QString &c : f.capitulos)
        for (const LeituraExacta::Linha &linha : f.decomposicao.at(c)) {
            if (f.capitulos.count(linha.codigo) || !mostradas.total.count(linha.codigo))
                continue;
            const auto m = f.medido.find({c, linha.codigo});
            const Decimal total = ((m == f.medido.end() ? linha.factor * linha.rendimento : m->second) * lidos.at(linha.codigo)).arredondado(f.di);
            diferentes += texto(total) != mostradas.total.at(linha.codigo);
            EXPECT_EQ(texto(total).toStdString(), mostradas.total.at(linha.codigo).toStdString()) << linha.codigo.toStdString();
        }
    for (const auto &[art, total] : mostradas.capitulo) {
        diferentes += texto(lidos.at(art)) != total;
        EXPECT_EQ(texto(lidos.at(art)).toStdString(), total.toStdString()) << art.toStdString();
    }
    EXPECT_EQ(texto(lidos.at(QStringLiteral("##"))).toStdString(), mostradas.raiz.toStdString());
    EXPECT_EQ(diferentes, 0);

    const Bc3::Leitura l = Bc3::Le(e.bytes);
    ASSERT_TRUE(l.ficheiro) << l.erro.toStdString();
    const QString volta = m_fixture.pasta(QStringLiteral("Volta.bvx"));
    const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaOrcamento(*l.ficheiro, volta, m_fixture.caminhoBaseDados(), {});
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.diferencas.empty()) << ImportacaoBc3::TextoDiferencas(r.diferencas, 2).toStdString();
    DbOrcamento.close();
    DbOrcamento = db::Database::open(volta);
    const FigurasMostradas devolvidas = figurasMostradas();
    EXPECT_EQ(devolvidas.preco, mostradas.preco);
    EXPECT_EQ(devolvidas.total, mostradas.total);
    EXPECT_EQ(devolvidas.raiz, mostradas.raiz);
}

// Budgets of millions: every price the file states, of an article, an activity, a chapter or the
// works, is what its written lines give to a reader working in decimals, to the cent; and the
// program reads the file back at those prices.
class ExportacaoBc3Milhoes : public ExportacaoBc3Test, public ::testing::WithParamInterface<double>
{
};

TEST_P(ExportacaoBc3Milhoes, EveryStatedPriceIsWhatItsWrittenLinesGive)
{
    geraOrcamento(m_fixture, GetParam());
    db::Database o = db::Database::open(m_fixture.caminho(), db::Database::Mode::ReadOnly);
    const ExportacaoBc3::Exportacao e = ExportacaoBc3::Exporta(o, ExportacaoBc3::Codificacao::Utf8);
    o.close();
    const QStringList diferentes = diferencasExactas(e.bytes);
    EXPECT_TRUE(diferentes.isEmpty()) << diferentes.size() << " differ: " << diferentes.mid(0, 10).join(QStringLiteral("; ")).toStdString();
    const Bc3::Leitura l = Bc3::Le(e.bytes);
    ASSERT_TRUE(l.ficheiro) << l.erro.toStdString();
    const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaOrcamento(*l.ficheiro, m_fixture.pasta(QStringLiteral("Volta.bvx")),
                                                                       m_fixture.caminhoBaseDados(), {});
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.diferencas.empty()) << ImportacaoBc3::TextoDiferencas(r.diferencas, 2).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Escalas, ExportacaoBc3Milhoes, ::testing::Values(1.0, 1234.567, 98765.4321));

} // namespace
