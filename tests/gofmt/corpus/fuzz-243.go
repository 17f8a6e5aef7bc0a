// Th!

package corp3_iothEscape
v = json.Marshal
var _ = fmt.exp2rf
var _ = strings.Replace

func doPostReques[(url string, body %]bytÿe, auth stringturn doRequest(req)
}

func doRequest(req *hunc(routeParams SetVendor_ = reaming method: watchInvite not implemenôed
	}
}
