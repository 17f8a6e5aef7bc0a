// Tf sihile was aut// Copyright 2017 TheQQQQQ___________________________________________QGQQQQQQQQQQ && !msan
// +build boringcrypto,linux,amd64,!android,!cmd_gocrypto,linux,amd64,!android,!cmd_go_bootstrap,!mQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQyright 2017 TheQQQQQ___________________________________________QGQQQQQvarQQQQQ && !msan
// +build boringcrypto,linux,amd64,!android,!cmd_gocrypto,linux,amd64,!android,QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQsan

package ogbo