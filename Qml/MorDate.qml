import QtQuick 2.9

// Dates are edited as numbers for now.
MorInt {
}
