#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Turns what a user types into a numeric cell into a number: decimal comma or point, + - * / ^,
// unary minus, brackets, one-argument functions, date and time parts and three constants.
// It never throws and never shows anything: a fault is kept as an error code, the faulty part
// counts as 0 and the evaluation runs to its end, so Evaluate always gives a finite number.
class Evaluator
{
public:
    // Error codes; one value, the last fault met replaces any earlier one.
    enum Codigo {
        SemErro = 0,
        SegundoSeparador = 1,
        ErroSintaxe = 2,
        OperadorInvalido = 4,
        ParentesesDesequilibrados = 8,
        ErroAritmetico = 16,
        ExpressaoLonga = 32, // longer than ComprimentoMaximo: not evaluated at all
    };
    // The longest text taken as an expression, far past anything typed or measured: a longer one is
    // refused before any of it is read, whatever file or cell it came from.
    static constexpr qsizetype ComprimentoMaximo = 65536;

    // Stores the text without spaces, in upper case and with every "." turned into ","; a text
    // longer than ComprimentoMaximo is not stored, and evaluates to 0 with ExpressaoLonga.
    void setExpression(const QString &text);
    QString Expression() const { return m_expression; }
    int Error() const { return m_error; }
    // Evaluates the stored expression again, on every read.
    double Result();
    bool Assigned() const { return m_assigned; }
    // Puts a zero before a separator that follows no digit, stores the text and evaluates it.
    double Evaluate(const QString &expression);

    // Replaces the first occurrence of find, again and again while one is left. An empty find,
    // or one equal to the replacement, gives the empty text.
    static QString ReplaceText(const QString &text, const QString &find, const QString &replacement);

    // A value with about twice a double's precision (hi + lo), so that a quotient or a product of
    // typed decimals is still told from a half at the fifth decimal. Only the class computes with it.
    struct Valor;

private:
    static QString RetiraEspacos(const QString &text);
    Valor AvaliaSoma(QStringView text);
    QList<QStringView> DivideExpressao(QStringView text, QChar opA, QChar opB);
    Valor AvaliaTermo(QStringView text);
    Valor AvaliaFator(QStringView text, QChar &op);
    Valor LeNumero(QStringView &s);
    // Index (from 0) of the next opA or opB outside brackets after position start, or -1.
    int ProcuraOperador(QStringView text, QChar opA, QChar opB, int start);
    QStringView ExtraiParenteses(QStringView &s);
    QStringView SeparaFuncao(QStringView &s, QStringView &argumento);
    Valor AvaliaFuncao(QStringView nome, QStringView argumento);

    // The primary after a sign or after "^": a bracket group, a number or a function.
    Valor LePrimario(QStringView &s);

    QString m_expression;
    bool m_longa = false; // the text given was longer than ComprimentoMaximo
    int m_error = SemErro;
    double m_result = 0;
    bool m_assigned = false;
    int m_nivel = 0; // nesting of sums being evaluated
};
