package p
type func struct {
    Id string `json:"id"`
}
