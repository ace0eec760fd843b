/*
 * Arranges a supplier's contact boxes in a grid and tidies the texts used as labels. Rows 0 to 3
 * pair an address with a name, and row 4 holds the telephone. The grid is returned without a
 * parent, so the caller must place it in a layout or window.
 */
#include "suppliers/register/ContactosFornecedor.h"

#include "common/Linguagens2.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QGridLayout *GrelhaContactos(QWidget *janela, const std::array<CaixaContacto, 4> &emails, const std::array<CaixaContacto, 4> &nomes,
                             QLineEdit *telefone)
{
    auto *contactos = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        contactos->addWidget(new QLabel(emails[std::size_t(i)].first, janela), i, 0);
        contactos->addWidget(emails[std::size_t(i)].second, i, 1);
        contactos->addWidget(new QLabel(nomes[std::size_t(i)].first, janela), i, 2);
        contactos->addWidget(nomes[std::size_t(i)].second, i, 3);
    }
    contactos->addWidget(new QLabel(Linguagens2::Traduz(8392), janela), 4, 0);
    contactos->addWidget(telefone, 4, 1);
    contactos->setColumnStretch(1, 1);
    contactos->setColumnStretch(3, 1);
    return contactos;
}

QString RotuloCaixa(int texto)
{
    QString rotulo = Linguagens2::Traduz(texto).trimmed();
    // One closing colon is dropped, and the second trim removes a space left before it: "Nome :"
    // becomes "Nome".
    if (rotulo.endsWith(QLatin1Char(':')))
        rotulo.chop(1);
    return rotulo.trimmed();
}
