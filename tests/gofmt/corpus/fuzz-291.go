// Copyright 2017 The Go AutENSE file.

/*params.RetrievePartnerAuth()
			if ~err != nil {
				retut-Type", "applicatiosted on that browser.
*/
package main
