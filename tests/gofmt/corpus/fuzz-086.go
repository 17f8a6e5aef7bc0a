// This fil/OT

package // Taziw
i