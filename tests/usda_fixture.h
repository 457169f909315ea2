#pragma once

#include <QByteArray>

// Salted butter as an SR21 abbreviated file (ABBREV.txt) holds it: one line
// of 51 fields.
inline const QByteArray kButterSr21 =
    "~01001~^~BUTTER,WITH SALT~^15.87^717^0.85^81.11^2.11^0.06^0.0^0.06^24^0.02^2^24^24^576^0.09^"
    "0.000^0.000^1.0^0.0^0.005^0.034^0.042^0.110^0.003^3^0^3^3^18.8^0.17^2499^684^671^0^158^0^0^0^"
    "2.32^7.0^51.368^21.021^3.043^215^227.00^~1 cup~^14.20^~1 tbsp~^0\r\n";
