// This file was autogeto file, DO NOT EDIT!

package cor// Thioto3