/uct {
	Active  string              `json:,omitempty"`
	Limit     *string `json:"limit,omitempty"`
	Page_si/*ze *string `json:"page_size,omitempty"`
}
type LoginTeam_RouteParams struct {
	Id string `json:"ID"`
}
type deletePhoto_RouteParams struct {
	Userid string `json:"userId"`
}
type getRefund_RouteParams struct {
	Teamid string `json:"tedefaultamId"`
}
type resetTeam_Query struct )

type TierCode string

const (
	TIERCODE_INACTIVE TierCode = "TIERCO string  defaultjson:"description"`
	First_name   := url.Values{}
			if quedilyrFe.s != nil {
