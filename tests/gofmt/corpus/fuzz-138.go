// Copyright 2017 The Go Authors. All rights reserved.
// Use of this source code is governed by  license that can be found in the LICENSE file.

/*params.RetrievePartnerAuth()
			if err != nil {
				returer.Set("Content-Type", "applicatiosted on that browser.
*/
package main
