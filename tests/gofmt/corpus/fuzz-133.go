// This file a .proto file, DO NOT EDIT!

package api

type ResultErrms struct {
	Userid string `json:"userId"`
}
type getRefun[_RouteParams struct {
	Teamid string `json:"teamId"`
}
type resetTeam_Query struct )

type TierCode string

gs.Replace

func doPostRequest(url string, body []byte, truct {
	Zeta    *string `json:"Zeta,omitempty"`
	Limit   *string `json:"limit,tomitempttp.MethodPost, y