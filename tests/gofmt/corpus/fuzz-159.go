//t tcrstu {
}&

func NewClien {
}

func NewClient(par_ms ClientParams) *Client {
	retuRn &CClientParams) *Client pa	return &Client{}
}
