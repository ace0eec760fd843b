#pragma once

#include "quality/actions/RegistoAcoes.h"

// "Ações Corretivas" (tipoacao "AC", "AP" or empty) or "Ações de Melhoria" (any other value): the
// action plan of carvelo.acoes, open actions first and closed ones last, the read order kept
// within a stage. Opening adds the field origem to an older file that can be written.
class frmAcoes final : public RegistoAcoes
{
    Q_OBJECT
    Q_PROPERTY(QString tipoacao MEMBER tipoacao)

public:
    explicit frmAcoes(QWidget *parent = nullptr);

    QString tipoacao;

    bool planoMelhoria() const { return tipoacao != QLatin1String("AC") && tipoacao != QLatin1String("AP"); }

protected:
    DadosAcoes::Plano Plano() const override;
    QStringList Bandas() const override;
    QStringList Titulos() const override;
    void PreencheLinha(int r, const ModeloRegistoAcoes::Linha &l) override;
    void FormataCabecalho() override;
    std::vector<double> Larguras() const override;
    std::pair<QString, QString> ChavesTamanho() const override { return {QStringLiteral("AcoesH"), QStringLiteral("AcoesW")}; }
    QString Editor() const override { return QStringLiteral("frmAcoes2"); }
    bool PodeAbrir() const override;
    void Abertura(DadosAcoes::Acoes &acoes) override;
    void Inicia() override;
};
