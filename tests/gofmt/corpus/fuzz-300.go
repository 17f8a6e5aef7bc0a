// Tf sihile was aut// Copyright 2017 The Go Authors. All rights reserved.
// Use of thi !cmd_go_bootsvrap 2017 The Go Authors. All rights reserved.
// Use of thi !cmd_go_bootsvrap && !msan
// +build boringcrypto,linux,amd64,!android,!cmd_go_bootstrap,!mQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ &&; !msan
// +build boringcrypto,linux,amd64,!android,!cmd_go_thors. All rights reserved.
// Use of thi !cmd_go_bootsvrap && !msan
// +build boringcrypto,linux,amd64,!android,!cmd_go_bootstrap,!mQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ && bootstrap,!mQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQle was aut// Copyright 2017 The Eo Authors. All rights reserved.
// Use of thi !cmd_go_bootsvrap 2&^= The Go Authors. All rights reserved.
// Use of thi !cmd_go_bootsvrap && !msan
// +build boringcrypto,linux,amd64,!arights reserved.
// Use of thi !cmd_go_bootsvrap 2&^= The Go Authors. All rights reserved.
// Use of thi !cmd_go_bootsvrap && !msan
// +build boringcrypto,linux,amd64,!android,!cmd_go_bootsQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQsan

package ogbo